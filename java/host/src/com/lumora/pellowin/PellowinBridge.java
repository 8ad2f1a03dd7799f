package com.lumora.pellowin;

/**
 * The host's JNI bridge class: the library's two callbacks, and the share request.
 *
 * <p>{@link #ScaleMyView} reports the banner room as a decimal integer in text;
 * {@link #saveShareCallback} tells the library that sharing finished. Both may be
 * called from any thread; the library runs them between two frames.
 */
public final class PellowinBridge {
    private static volatile String lastSharedPath;

    private PellowinBridge() {}

    public static native void ScaleMyView(String pixels);

    public static native void saveShareCallback();

    /**
     * Shares the picture {@code fileName} from the engine's writable directory. This
     * host has no share sheet: it records the request and reports the share done at
     * once, as a device host does when its sheet closes.
     */
    public static void SaveImageAndroidJNI(String fileName) {
        HostCallLog.record("SaveImageAndroidJNI", fileName);
        lastSharedPath = fileName;
        saveShareCallback();
    }

    /** The file name of the last share request, or null. */
    public static String lastSharedPath() {
        return lastSharedPath;
    }
}
