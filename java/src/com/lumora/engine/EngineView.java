package com.lumora.engine;

import android.content.Context;
import android.opengl.GLSurfaceView;
import android.util.AttributeSet;
import android.util.Log;
import android.view.MotionEvent;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * The view the game draws in: a GLSurfaceView with an OpenGL ES 2.0 context on an
 * RGBA 8888 surface without depth or stencil buffer, drawn continuously by an
 * {@link EngineRenderer}. Its GL thread is the engine's main thread.
 *
 * <p>The activity forwards its {@code onPause} and {@code onResume} here. A pause
 * runs the engine's pause on the GL thread, between two frames, and waits for it,
 * so music and effects are silent when {@link #onPause} returns; only then does the
 * GL thread stop (and may lose its EGL context). A resume restarts the GL thread
 * first and queues the engine's resume to it.
 *
 * <p>Touches go to the engine from the UI thread as they come (the input natives
 * only queue them for the next frame), in surface pixels with Android's pointer ids.
 */
public class EngineView extends GLSurfaceView {
    private static final String TAG = "EngineView";
    // Only a GL thread stuck inside a frame takes this long; the pause then goes on
    // without waiting, and the engine runs it when the thread comes back.
    private static final long PAUSE_WAIT_MILLIS = 2000;

    public EngineView(Context context) {
        super(context);
        configure();
    }

    public EngineView(Context context, AttributeSet attrs) {
        super(context, attrs);
        configure();
    }

    private void configure() {
        setEGLContextClientVersion(2);
        setEGLConfigChooser(8, 8, 8, 8, 0, 0);
        // Keeping the context saves the re-upload of every texture after a resume
        // where the device allows it; the engine copes when it is lost anyway.
        setPreserveEGLContextOnPause(true);
        setRenderer(new EngineRenderer());
        setRenderMode(RENDERMODE_CONTINUOUSLY);
    }

    /** Pauses the engine (and its audio) on the GL thread, then the GL thread. */
    @Override
    public void onPause() {
        final CountDownLatch paused = new CountDownLatch(1);
        queueEvent(new Runnable() {
            @Override
            public void run() {
                EngineRenderer.nativeOnPause();
                paused.countDown();
            }
        });
        if (!awaitQuietly(paused)) {
            Log.w(TAG, "the GL thread did not take the pause within " + PAUSE_WAIT_MILLIS
                    + " ms; it runs when the thread comes back");
        }
        super.onPause();
    }

    /** Resumes the GL thread, then the engine on it. */
    @Override
    public void onResume() {
        super.onResume();
        queueEvent(new Runnable() {
            @Override
            public void run() {
                EngineRenderer.nativeOnResume();
            }
        });
    }

    @Override
    public boolean onTouchEvent(MotionEvent event) {
        EngineTouches.forward(event);
        return true;
    }

    /**
     * The back key, for the activity to forward. The engine always takes it (true);
     * the game answers on the GL thread, and on the main screen it asks the host to
     * leave ({@link EngineActivity#onBackOnMainScreen}).
     */
    public boolean backKey() {
        return EngineRenderer.nativeKeyDown(EngineRenderer.KEYCODE_BACK);
    }

    private static boolean awaitQuietly(CountDownLatch latch) {
        boolean interrupted = false;
        try {
            while (true) {
                try {
                    return latch.await(PAUSE_WAIT_MILLIS, TimeUnit.MILLISECONDS);
                } catch (InterruptedException e) {
                    interrupted = true;
                }
            }
        } finally {
            if (interrupted) Thread.currentThread().interrupt();
        }
    }
}
