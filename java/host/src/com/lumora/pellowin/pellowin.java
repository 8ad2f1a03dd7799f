package com.lumora.pellowin;

/**
 * The host's main class, as the library reaches it (class path
 * "com/lumora/pellowin/pellowin").
 *
 * <p>A device host's activity shows or hides its cross-promotion button, follows the
 * home-screen popup state and switches its language here. This host has no user
 * interface: it keeps the state the calls ask for and records every call in
 * {@link HostCallLog}. The object-returning methods answer the one instance, which
 * the library ignores.
 */
public final class pellowin {
    private static final pellowin instance = new pellowin();
    private static volatile boolean moreButtonShown;
    private static volatile boolean homeScreenPopup;
    private static volatile String languageCode = "";

    private pellowin() {}

    public static pellowin showMore() {
        HostCallLog.record("showMore", null);
        moreButtonShown = true;
        return instance;
    }

    public static pellowin hideMore() {
        HostCallLog.record("hideMore", null);
        moreButtonShown = false;
        return instance;
    }

    public static pellowin mainScreenTrue() {
        HostCallLog.record("mainScreenTrue", null);
        homeScreenPopup = true;
        return instance;
    }

    public static pellowin mainScreenFalse() {
        HostCallLog.record("mainScreenFalse", null);
        homeScreenPopup = false;
        return instance;
    }

    public static pellowin getInstance() {
        HostCallLog.record("getInstance", null);
        return instance;
    }

    public static void call_multilang(String code) {
        HostCallLog.record("call_multilang", code);
        languageCode = code;
    }

    public static boolean isMoreButtonShown() {
        return moreButtonShown;
    }

    public static boolean isHomeScreenPopup() {
        return homeScreenPopup;
    }

    public static String languageCode() {
        return languageCode;
    }
}
