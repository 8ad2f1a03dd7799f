package android.opengl;

import android.content.Context;
import android.util.AttributeSet;
import android.view.SurfaceView;
import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.TimeUnit;
import javax.microedition.khronos.egl.EGLConfig;
import javax.microedition.khronos.opengles.GL10;

/**
 * A GLSurfaceView whose GL thread follows the platform's documented rules (see
 * README.md beside it); frames run only when the test asks for them.
 */
public class GLSurfaceView extends SurfaceView {
    public static final int RENDERMODE_WHEN_DIRTY = 0;
    public static final int RENDERMODE_CONTINUOUSLY = 1;

    public interface Renderer {
        void onSurfaceCreated(GL10 gl, EGLConfig config);

        void onSurfaceChanged(GL10 gl, int width, int height);

        void onDrawFrame(GL10 gl);
    }

    /** Test only: the EGL work of the GL thread, run on it. */
    public interface TestEgl {
        /** Makes a new context on a width x height surface current on this thread. */
        void makeCurrent(int width, int height);

        /** The frame is done (eglSwapBuffers). */
        void swapBuffers();

        /** The context is destroyed, with every GL object in it. */
        void lose();
    }

    // Only a GL thread that is really stuck makes a test wait this long.
    private static final long STUCK_SECONDS = 120;
    private static volatile TestEgl testEgl;
    private static volatile int testWidth = 1136;
    private static volatile int testHeight = 640;
    private static int threadCount;

    private final Object lock = new Object();
    private final List<Runnable> events = new ArrayList<>();
    private Renderer renderer;
    private Thread glThread;
    private int clientVersion;
    private int renderMode = RENDERMODE_CONTINUOUSLY;
    private int[] configSizes;
    private boolean preserveOnPause;
    // Guarded by lock.
    private boolean requestPaused;
    private boolean paused;
    private boolean exited;
    private boolean haveContext;
    private long framesWanted;
    private int contextsMade;
    private int contextsLost;

    public GLSurfaceView(Context context) {
        super(context);
    }

    public GLSurfaceView(Context context, AttributeSet attrs) {
        super(context, attrs);
    }

    /** Test only: the EGL work and surface size of every view made from now on. */
    public static void testUseEgl(TestEgl egl, int width, int height) {
        testEgl = egl;
        testWidth = width;
        testHeight = height;
    }

    public void setPreserveEGLContextOnPause(boolean preserveOnPause) {
        // The platform may keep the context; this one always loses it, the harder case.
        this.preserveOnPause = preserveOnPause;
    }

    public void setRenderer(Renderer renderer) {
        if (this.renderer != null) throw new IllegalStateException("setRenderer has already been called for this instance.");
        if (clientVersion != 2) throw new IllegalStateException("the engine asks for OpenGL ES 2.0 before setRenderer");
        this.renderer = renderer;
        synchronized (GLSurfaceView.class) {
            threadCount++;
            glThread = new Thread(this::guardedRun, "GLThread " + threadCount);
        }
        glThread.setDaemon(true);
        glThread.start();
    }

    public void setEGLConfigChooser(int redSize, int greenSize, int blueSize, int alphaSize,
            int depthSize, int stencilSize) {
        if (renderer != null) throw new IllegalStateException("setRenderer has already been called for this instance.");
        configSizes = new int[] {redSize, greenSize, blueSize, alphaSize, depthSize, stencilSize};
    }

    public void setEGLContextClientVersion(int version) {
        if (renderer != null) throw new IllegalStateException("setRenderer has already been called for this instance.");
        clientVersion = version;
    }

    public void setRenderMode(int renderMode) {
        this.renderMode = renderMode;
    }

    /** Returns once the GL thread has paused (and, here, lost its context). */
    public void onPause() {
        synchronized (lock) {
            requestPaused = true;
            lock.notifyAll();
            while (!exited && !paused) waitOn();
        }
    }

    public void onResume() {
        synchronized (lock) {
            requestPaused = false;
            lock.notifyAll();
            while (!exited && paused) waitOn();
        }
    }

    public void queueEvent(Runnable r) {
        if (r == null) throw new IllegalArgumentException("r must not be null");
        synchronized (lock) {
            events.add(r);
            lock.notifyAll();
        }
    }

    // ---- test only ----------------------------------------------------------------

    /**
     * Lets the GL thread draw {@code count} frames (vsync ticks) and waits for them;
     * queued events run first. Refused while paused: a paused GL thread draws nothing.
     */
    public void testFrames(long count) {
        if (renderMode != RENDERMODE_CONTINUOUSLY) throw new IllegalStateException("the engine draws continuously");
        long deadline = System.nanoTime() + TimeUnit.SECONDS.toNanos(STUCK_SECONDS);
        synchronized (lock) {
            if (paused || requestPaused) throw new IllegalStateException("frames asked of a paused GL thread");
            framesWanted += count;
            lock.notifyAll();
            while (framesWanted > 0 && !exited) {
                if (System.nanoTime() > deadline) throw new IllegalStateException("the GL thread is stuck");
                waitOn();
            }
        }
    }

    /** Waits until the GL thread has run every event queued so far. */
    public void testDrainEvents() {
        final Object done = new Object();
        final boolean[] ran = {false};
        queueEvent(() -> {
            synchronized (done) {
                ran[0] = true;
                done.notifyAll();
            }
        });
        synchronized (done) {
            while (!ran[0]) {
                try {
                    done.wait(TimeUnit.SECONDS.toMillis(STUCK_SECONDS));
                } catch (InterruptedException e) {
                    throw new IllegalStateException(e);
                }
                if (!ran[0]) throw new IllegalStateException("the GL thread is stuck");
            }
        }
    }

    /** What the view asked of EGL, e.g. "ES 2, rgba 8 8 8 8, depth 0, stencil 0, kept on pause, continuous". */
    public String testEglRequest() {
        String sizes = configSizes == null ? "default config"
                : "rgba " + configSizes[0] + " " + configSizes[1] + " " + configSizes[2] + " " + configSizes[3]
                        + ", depth " + configSizes[4] + ", stencil " + configSizes[5];
        return "ES " + clientVersion + ", " + sizes + (preserveOnPause ? ", kept on pause" : "")
                + (renderMode == RENDERMODE_CONTINUOUSLY ? ", continuous" : ", when dirty");
    }

    public Thread testGlThread() {
        return glThread;
    }

    public int testContextsMade() {
        synchronized (lock) {
            return contextsMade;
        }
    }

    public int testContextsLost() {
        synchronized (lock) {
            return contextsLost;
        }
    }

    /** Ends the GL thread (the view left its window for good). */
    public void testExit() throws InterruptedException {
        synchronized (lock) {
            exited = true;
            lock.notifyAll();
        }
        glThread.join();
    }

    // ---- the GL thread --------------------------------------------------------------

    private void waitOn() {
        try {
            lock.wait(1000);
        } catch (InterruptedException e) {
            throw new IllegalStateException(e);
        }
    }

    private void guardedRun() {
        while (true) {
            Runnable event = null;
            boolean newContext = false;
            synchronized (lock) {
                while (true) {
                    if (exited) return;
                    if (!events.isEmpty()) {
                        event = events.remove(0);
                        break;
                    }
                    if (paused != requestPaused) {
                        paused = requestPaused;
                        if (paused && haveContext) {
                            // Released before onPause can return, as the platform does.
                            testEgl.lose();
                            haveContext = false;
                            contextsLost++;
                        }
                        lock.notifyAll();
                    }
                    if (!paused && framesWanted > 0) {
                        newContext = !haveContext;
                        haveContext = true;
                        break;
                    }
                    waitOn();
                }
            }
            if (event != null) {
                event.run();
                continue;
            }
            if (newContext) {
                testEgl.makeCurrent(testWidth, testHeight);
                synchronized (lock) {
                    contextsMade++;
                }
                renderer.onSurfaceCreated(null, null);
                renderer.onSurfaceChanged(null, testWidth, testHeight);
            }
            renderer.onDrawFrame(null);
            testEgl.swapBuffers();
            synchronized (lock) {
                framesWanted--;
                lock.notifyAll();
            }
        }
    }
}
