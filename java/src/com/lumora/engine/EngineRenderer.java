package com.lumora.engine;

/**
 * The native entry points through which a host drives the engine.
 *
 * <p>A host calls {@link #nativeSetPaths} once, {@link #nativeInit} every time its
 * drawing surface is created, then {@link #nativeRender} once per frame, all on its
 * renderer thread: that thread becomes the engine's main thread. Input natives only
 * queue events for the next frame and may be called from any thread; pause and
 * resume called off the renderer thread are posted to it. Coordinates are surface
 * pixels, origin top-left. The library that implements these is loaded by the host
 * (its JNI_OnLoad registers them).
 *
 * <p>The engine draws with OpenGL ES 2.0 into the GL context current on the renderer
 * thread (a GLSurfaceView makes its context current before calling its renderer): it
 * never makes a context of its own and never swaps buffers. A {@link #nativeInit}
 * after the first one means the context was lost and made again; the engine then
 * rebuilds its shaders, textures and render targets from memory.
 */
public final class EngineRenderer {
    /** Android's key code of the back key, the only key the engine consumes. */
    public static final int KEYCODE_BACK = 4;

    private EngineRenderer() {}

    public static native void nativeSetPaths(String assetDir, String writableDir);
    public static native void nativeSetAssetArchive(String archivePath, String prefix);

    /**
     * The drawing surface was created (first time or again), in pixels, with its GL
     * context current on this thread.
     */
    public static native void nativeInit(int width, int height);

    /** One frame: real time, or the fixed step after {@link #nativeSetFixedStep}. */
    public static native void nativeRender();

    /** Every frame lasts {@code seconds} from now on; 0 returns to real time. */
    public static native void nativeSetFixedStep(double seconds);

    public static native void nativeOnPause();

    public static native void nativeOnResume();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    /** True when the engine consumed the key (only {@link #KEYCODE_BACK}). */
    public static native boolean nativeKeyDown(int keyCode);
}
