package com.lumora.enginetest;

/** Test-only natives of the engine_jni_test library. */
final class NativeProbe {
    private NativeProbe() {}

    static native void callHostVoid(String cls, String method, String sig);

    static native void callHostObject(String cls, String method, String sig);

    static native void callHostString(String cls, String method, String sig, String arg);

    static native void callHostStringFromNativeThread(String cls, String method, String sig, String arg);

    /** The captured event trace, one JSON object per line. */
    static native String trace();

    static native String runningScene();

    static native long frameCount();

    static native double engineTime();

    static native boolean isPaused();

    static native int surfaceReports();

    static native String writableDir();

    /** The asset's text as the engine reads it, or null when it cannot. */
    static native String assetText(String name);
}
