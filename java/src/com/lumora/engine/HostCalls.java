package com.lumora.engine;

import java.io.File;

/**
 * The library's calls towards the host, taken from the GL thread (where they arrive,
 * inside a frame) to the UI thread of the current {@link EngineActivity}, where its
 * hooks run. Each call returns at once. Without an activity a call is dropped.
 *
 * <p>The host classes the library looks up by name (com.lumora.pellowin.pellowin and
 * com.lumora.pellowin.PellowinBridge) forward here.
 */
public final class HostCalls {
    interface Call {
        void run(EngineActivity activity);
    }

    private HostCalls() {}

    public static void showMoreButton(final boolean shown) {
        post(new Call() {
            @Override
            public void run(EngineActivity activity) {
                activity.onShowMoreButton(shown);
            }
        });
    }

    public static void homeScreenPopup(final boolean shown) {
        post(new Call() {
            @Override
            public void run(EngineActivity activity) {
                activity.onHomeScreenPopup(shown);
            }
        });
    }

    public static void languageCode(final String code) {
        post(new Call() {
            @Override
            public void run(EngineActivity activity) {
                activity.onLanguageCode(code);
            }
        });
    }

    public static void backOnMainScreen() {
        post(new Call() {
            @Override
            public void run(EngineActivity activity) {
                activity.onBackOnMainScreen();
            }
        });
    }

    /** {@code done} runs when the host's share sheet has closed, on the host's thread. */
    public static void shareImage(final String fileName, final Runnable done) {
        post(new Call() {
            @Override
            public void run(EngineActivity activity) {
                File picture = activity.writableFile(fileName);
                activity.onShareImage(picture, done);
            }
        });
    }

    static void post(final Call call) {
        final EngineActivity activity = EngineActivity.current();
        if (activity == null) return;
        activity.runOnUiThread(new Runnable() {
            @Override
            public void run() {
                call.run(activity);
            }
        });
    }
}
