package com.lumora.engine;

import android.opengl.GLSurfaceView;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * The engine's GLSurfaceView renderer, and the native entry points through which a
 * host drives the engine.
 *
 * <p>As a renderer (what {@link EngineView} installs) it hands GLSurfaceView's three
 * callbacks to the natives on the GL thread: the surface size at every new EGL
 * context or new size ({@link #nativeInit}), and one {@link #nativeRender} per frame.
 *
 * <p>A host calls {@link #nativeSetPaths} once, {@link #nativeInit} every time its
 * drawing surface is created, then {@link #nativeRender} once per frame, all on its
 * renderer thread: that thread becomes the engine's main thread. Input natives only
 * queue events for the next frame and may be called from any thread. Pause and
 * resume belong on the renderer thread too: called elsewhere they are posted to its
 * next frame, and a GLSurfaceView that is pausing draws none, so {@link EngineView}
 * queues them there (docs/android.md has the whole order). Coordinates are surface
 * pixels, origin top-left. The library that implements these is loaded by the host
 * (its JNI_OnLoad registers them).
 *
 * <p>The engine draws with OpenGL ES 2.0 into the GL context current on the renderer
 * thread (a GLSurfaceView makes its context current before calling its renderer): it
 * never makes a context of its own and never swaps buffers. A {@link #nativeInit}
 * after the first one means the context was lost and made again; the engine then
 * rebuilds its shaders, textures and render targets from memory.
 */
public class EngineRenderer implements GLSurfaceView.Renderer {
    /** Android's key code of the back key, the only key the engine consumes. */
    public static final int KEYCODE_BACK = 4;

    // GL thread only. A new EGL context needs a surface report even at the same size.
    private boolean contextReported;
    private int reportedWidth;
    private int reportedHeight;

    public EngineRenderer() {}

    /**
     * A new EGL context is current: the first one launches the game at the next
     * surface report, every later one (the context was lost) makes the engine rebuild
     * its GL objects from memory there.
     */
    @Override
    public void onSurfaceCreated(GL10 unused, EGLConfig config) {
        contextReported = false;
    }

    /**
     * Reports the surface when the context is new or the size changed. A surface
     * made again on a preserved context at the same size (after a resume) needs
     * nothing rebuilt.
     */
    @Override
    public void onSurfaceChanged(GL10 unused, int width, int height) {
        if (contextReported && width == reportedWidth && height == reportedHeight) return;
        nativeInit(width, height);
        contextReported = true;
        reportedWidth = width;
        reportedHeight = height;
    }

    @Override
    public void onDrawFrame(GL10 unused) {
        nativeRender();   // GLSurfaceView swaps the buffers afterwards
    }

    public static native void nativeSetPaths(String assetDir, String writableDir);

    /**
     * Assets are read from the zip archive {@code archivePath}, entry names starting
     * with {@code prefix} (an app's package and "assets/"), in place of the asset
     * folder. Call it after {@link #nativeSetPaths}, before the first surface report.
     */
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

    /** The engine, its music and its effects pause; call on the renderer thread. */
    public static native void nativeOnPause();

    /** They resume; call on the renderer thread. */
    public static native void nativeOnResume();

    public static native void nativeTouchesBegin(int id, float x, float y);

    public static native void nativeTouchesMove(int[] ids, float[] xs, float[] ys);

    public static native void nativeTouchesEnd(int id, float x, float y);

    public static native void nativeTouchesCancel(int[] ids, float[] xs, float[] ys);

    /** True when the engine consumed the key (only {@link #KEYCODE_BACK}). */
    public static native boolean nativeKeyDown(int keyCode);
}
