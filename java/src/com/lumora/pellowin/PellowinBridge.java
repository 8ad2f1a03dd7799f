package com.lumora.pellowin;

import com.lumora.engine.HostCalls;

/**
 * The host's JNI bridge class: the library's two callbacks and its share request.
 *
 * <p>{@link #ScaleMyView} reports the banner room as a decimal integer in text (see
 * docs/android.md); {@link #saveShareCallback} tells the library that sharing
 * finished. Both may be called from any thread; the library runs them on its GL
 * thread between two frames.
 */
public final class PellowinBridge {
    private PellowinBridge() {}

    public static native void ScaleMyView(String pixels);

    public static native void saveShareCallback();

    /**
     * Arrives on the GL thread: share {@code fileName} from the engine's writable
     * directory. The activity's share hook runs on the UI thread and reports the
     * share done when its sheet closes.
     */
    public static void SaveImageAndroidJNI(String fileName) {
        HostCalls.shareImage(fileName, new Runnable() {
            @Override
            public void run() {
                saveShareCallback();
            }
        });
    }
}
