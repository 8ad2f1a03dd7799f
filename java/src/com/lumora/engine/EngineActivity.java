package com.lumora.engine;

/**
 * The host activity's engine base class.
 *
 * <p>The native library calls {@link #showInterstitialAd()} (static, "()V") when the
 * game wants a full-screen advertisement. A real host's activity shows one; this
 * base only logs and counts the request, which is all a desktop or test host needs.
 */
public class EngineActivity {
    private static int interstitialRequests;

    public static void showInterstitialAd() {
        synchronized (EngineActivity.class) {
            interstitialRequests++;
        }
        System.out.println("EngineActivity: showInterstitialAd");
    }

    /** How many times the library asked for a full-screen advertisement. */
    public static synchronized int interstitialRequests() {
        return interstitialRequests;
    }
}
