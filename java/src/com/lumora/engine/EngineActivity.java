package com.lumora.engine;

import android.app.Activity;
import android.os.Bundle;
import android.view.KeyEvent;
import java.io.File;

/**
 * The host activity's engine base class: loads libpellowin, gives the engine its
 * paths, shows an {@link EngineView} and forwards the lifecycle and the back key to
 * it. An app's activity extends it and overrides the {@code on...} hooks below.
 *
 * <p>The library's calls towards the host arrive on the GL thread inside a frame;
 * {@link HostCalls} takes them over to the UI thread and calls the hooks there, so
 * the frame never waits for the host's user interface.
 *
 * <p>The library also calls {@link #showInterstitialAd()} (static, "()V") when the
 * game wants a full-screen advertisement: {@link #onInterstitialAd} of the current
 * activity runs on its UI thread.
 */
public class EngineActivity extends Activity {
    private static int interstitialRequests;
    private static volatile EngineActivity current;

    private EngineView view;

    public static void showInterstitialAd() {
        synchronized (EngineActivity.class) {
            interstitialRequests++;
        }
        HostCalls.post(new HostCalls.Call() {
            @Override
            public void run(EngineActivity activity) {
                activity.onInterstitialAd();
            }
        });
    }

    /** How many times the library asked for a full-screen advertisement. */
    public static synchronized int interstitialRequests() {
        return interstitialRequests;
    }

    /** The activity the library's host calls go to, or null before the first onCreate. */
    public static EngineActivity current() {
        return current;
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        super.onCreate(savedInstanceState);
        loadEngineLibrary();
        giveEnginePaths();
        current = this;
        view = new EngineView(this);
        setContentView(view);
    }

    @Override
    protected void onResume() {
        super.onResume();
        view.onResume();
    }

    /** The engine, its music and its effects are paused before this returns. */
    @Override
    protected void onPause() {
        view.onPause();
        super.onPause();
    }

    @Override
    protected void onDestroy() {
        if (current == this) current = null;
        super.onDestroy();
    }

    /** The back key goes to the game; the other keys to the activity. */
    @Override
    public boolean onKeyDown(int keyCode, KeyEvent event) {
        if (keyCode != KeyEvent.KEYCODE_BACK) return super.onKeyDown(keyCode, event);
        if (event.getRepeatCount() == 0) view.backKey();
        return true;
    }

    public EngineView engineView() {
        return view;
    }

    /** Loads the native library; its JNI_OnLoad binds every native. */
    protected void loadEngineLibrary() {
        System.loadLibrary("pellowin");
    }

    /**
     * The asset pack as a folder, or null (the default) when it is the "assets/"
     * folder of the app's own package archive.
     */
    protected String assetFolder() {
        return null;
    }

    private void giveEnginePaths() {
        String writable = getFilesDir().getPath();
        String folder = assetFolder();
        if (folder != null) {
            EngineRenderer.nativeSetPaths(folder, writable);
            return;
        }
        EngineRenderer.nativeSetPaths("", writable);
        EngineRenderer.nativeSetAssetArchive(getApplicationInfo().sourceDir, "assets/");
    }

    // ---- host hooks: the UI thread, once per call from the library ----------------

    /** The game shows ({@code true}) or hides its cross-promotion ("more apps") button. */
    protected void onShowMoreButton(boolean shown) {}

    /** The home-screen popup state: on while the main screen shows, off on the map. */
    protected void onHomeScreenPopup(boolean shown) {}

    /** The game's language code (always "13"). */
    protected void onLanguageCode(String code) {}

    /**
     * The back key was pressed on the main screen: the host decides whether the app
     * leaves. This one finishes the activity.
     */
    protected void onBackOnMainScreen() {
        finish();
    }

    /**
     * Share the picture {@code picture} (a PNG in the engine's writable directory) and
     * run {@code done} when the share sheet closes. This one has no sheet: it is done
     * at once.
     */
    protected void onShareImage(File picture, Runnable done) {
        done.run();
    }

    /** Show a full-screen advertisement. */
    protected void onInterstitialAd() {}

    File writableFile(String name) {
        return new File(getFilesDir(), name);
    }
}
