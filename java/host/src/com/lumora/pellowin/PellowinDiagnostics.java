package com.lumora.pellowin;

/**
 * What a host developer may ask the library about its own state. Call on the
 * renderer thread, between frames.
 */
public final class PellowinDiagnostics {
    private PellowinDiagnostics() {}

    /** Writes the event trace (one JSON object per line) to {@code path}; empty closes it. */
    public static native boolean openTrace(String path);

    /** The running scene's name as the trace reports it, or "". */
    public static native String runningScene();

    /** The running scene's vertical scale; 0 without a scene. */
    public static native float sceneScaleY();

    public static native long frameCount();

    public static native double engineTime();
}
