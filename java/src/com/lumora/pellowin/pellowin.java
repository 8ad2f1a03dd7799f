package com.lumora.pellowin;

import com.lumora.engine.HostCalls;

/**
 * The host's main class as the library reaches it ("com/lumora/pellowin/pellowin").
 * Each method arrives on the GL thread inside a frame, hands the call to the
 * current EngineActivity's UI thread ({@link HostCalls}) and returns at once. The
 * library ignores what the object-returning methods answer.
 */
public final class pellowin {
    private static final pellowin instance = new pellowin();

    private pellowin() {}

    /** Show the cross-promotion button. */
    public static pellowin showMore() {
        HostCalls.showMoreButton(true);
        return instance;
    }

    /** Hide the cross-promotion button. */
    public static pellowin hideMore() {
        HostCalls.showMoreButton(false);
        return instance;
    }

    /** The home-screen popup state is on (the main screen shows). */
    public static pellowin mainScreenTrue() {
        HostCalls.homeScreenPopup(true);
        return instance;
    }

    /** The home-screen popup state is off (the letter map shows). */
    public static pellowin mainScreenFalse() {
        HostCalls.homeScreenPopup(false);
        return instance;
    }

    /** The library calls this only for the back key on the main screen. */
    public static pellowin getInstance() {
        HostCalls.backOnMainScreen();
        return instance;
    }

    /** The language code, as text ("13"). */
    public static void call_multilang(String code) {
        HostCalls.languageCode(code);
    }
}
