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

    /**
     * Test hosts only: makes an OpenGL ES 2.0 context on an offscreen EGL pbuffer of
     * {@code width} x {@code height} current on this thread, as a GLSurfaceView does
     * before it reports its surface. An earlier one is destroyed first, with every GL
     * object in it: the next {@code nativeInit} is then a re-created surface.
     */
    public static native boolean makeTestContext(int width, int height);

    /** Test hosts only: the frame is done, as a GLSurfaceView's buffer swap after onDrawFrame. */
    public static native void presentTestContext();

    /** Test hosts only: destroys the context {@link #makeTestContext} made. */
    public static native void dropTestContext();

    /** The last drawn frame as RGBA bytes, rows top to bottom; null when nothing draws. */
    public static native byte[] readFrame();
}
