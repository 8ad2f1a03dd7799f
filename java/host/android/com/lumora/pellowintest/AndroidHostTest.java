package com.lumora.pellowintest;

import android.opengl.GLSurfaceView;
import android.view.KeyEvent;
import android.view.MotionEvent;
import com.lumora.engine.EngineActivity;
import com.lumora.engine.EngineRenderer;
import com.lumora.engine.EngineSettings;
import com.lumora.engine.EngineView;
import com.lumora.pellowin.PellowinBridge;
import com.lumora.pellowin.PellowinDiagnostics;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;

/**
 * libpellowin behind the engine's Android glue (EngineActivity, EngineView,
 * EngineRenderer and the host classes the library calls), on the test platform's
 * GLSurfaceView: this thread is the UI thread, the view's GL thread draws the
 * frames. Checks that a pause from the UI thread silences music and effects before
 * the GL thread stops, that a resume on a lost context draws the picture again,
 * two-pointer touches, the back key on the main screen, and that every host call
 * reaches the activity's hooks on the UI thread.
 *
 * <p>The pack is read the way an app's is: from the package (here the build's pack
 * zip, every entry under "assets/"), as EngineActivity passes it by default.
 *
 * <p>Usage: AndroidHostTest LIBRARY [PACK_ZIP] (else $PELLOWIN_PACK_ZIP). Exit status
 * 0 when every check holds.
 */
public final class AndroidHostTest {
    static final int WIDTH = 1136;
    static final int HEIGHT = 640;
    static final double STEP = 1.0 / 60.0;
    private static final Checks checks = new Checks("pellowin-android-host");

    private AndroidHostTest() {}

    /** One hook call of the activity, with the thread it ran on. */
    record Hook(String name, String arg, String thread) {
        @Override
        public String toString() {
            return name + (arg == null ? "" : "(" + arg + ")");
        }
    }

    /** An app's activity whose hooks record. */
    public static final class TestActivity extends EngineActivity {
        static String library;
        static Path trace;
        final List<Hook> hooks = new ArrayList<>();
        // What the library had traced of the audio when the GL thread lost its context.
        volatile long audioPausesWhenContextLost = -1;

        @Override
        protected void loadEngineLibrary() {
            System.load(library);
            if (!PellowinDiagnostics.openTrace(trace.toString())) throw new IllegalStateException("no trace");
        }

        private void hook(String name, Object arg) {
            hooks.add(new Hook(name, arg == null ? null : arg.toString(), Thread.currentThread().getName()));
        }

        @Override
        protected void onShowMoreButton(boolean shown) {
            hook("showMoreButton", shown);
        }

        @Override
        protected void onHomeScreenPopup(boolean shown) {
            hook("homeScreenPopup", shown);
        }

        @Override
        protected void onLanguageCode(String code) {
            hook("languageCode", code);
        }

        @Override
        protected void onBackOnMainScreen() {
            hook("backOnMainScreen", null);
            super.onBackOnMainScreen();
        }

        @Override
        protected void onShareImage(java.io.File picture, Runnable done) {
            hook("shareImage", picture);
            done.run();
        }

        @Override
        protected void onInterstitialAd() {
            hook("interstitialAd", null);
        }
    }

    public static void main(String[] args) throws Exception {
        Path data = Files.createTempDirectory("pellowin-android-");
        TestActivity.library = args[0];
        String pack = args.length > 1 ? args[1] : System.getenv("PELLOWIN_PACK_ZIP");
        if (pack == null || !Files.isRegularFile(Path.of(pack))) {
            throw new IllegalArgumentException("no pack zip: pass it or set PELLOWIN_PACK_ZIP");
        }
        TestActivity.trace = data.resolve("trace.jsonl");
        // The app's package is the pack zip: what an APK holds under assets/.
        android.content.ContextWrapper.testUseApp(data.toFile(), pack);
        TestActivity activity = new TestActivity();
        GLSurfaceView.testUseEgl(new GLSurfaceView.TestEgl() {
            @Override
            public void makeCurrent(int width, int height) {
                if (!PellowinDiagnostics.makeTestContext(width, height)) throw new IllegalStateException("no EGL context");
            }

            @Override
            public void swapBuffers() {
                PellowinDiagnostics.presentTestContext();
            }

            @Override
            public void lose() {
                activity.audioPausesWhenContextLost = audioOps(data, "pause");
                PellowinDiagnostics.dropTestContext();
            }
        }, WIDTH, HEIGHT);

        activity.testCreate();
        EngineView view = activity.engineView();
        EngineRenderer.nativeSetFixedStep(STEP);
        activity.testResume();
        Session s = new Session(activity, view, data);

        launchCallsReachTheHooksOnTheUiThread(s);
        backOnTheMainScreenAsksToLeave(s);
        twoPointerTouches(s);
        viewScaleFromTheUiThread(s);
        pauseSilencesBeforeTheGlThreadStops(s);
        resumeOnALostContextRedraws(s);
        view.testExit();
        checks.finish();
    }

    /** The view, its activity and the trace, driven from the UI thread. */
    static final class Session {
        final TestActivity activity;
        final EngineView view;
        final Path data;

        Session(TestActivity activity, EngineView view, Path data) {
            this.activity = activity;
            this.view = view;
            this.data = data;
        }

        void frames(long count) {
            view.testFrames(count);
            activity.testRunUiTasks();
        }

        void seconds(double seconds) {
            frames(Math.round(seconds / STEP));
        }

        /** Frames until the running scene is {@code name}; false after {@code limit} s. */
        boolean untilScene(String name, double limit) {
            for (long i = 0; i < Math.round(limit / STEP); i++) {
                if (name.equals(onGlThread(PellowinDiagnostics::runningScene))) return true;
                frames(1);
            }
            return name.equals(onGlThread(PellowinDiagnostics::runningScene));
        }

        <T> T onGlThread(java.util.function.Supplier<T> what) {
            List<T> out = new ArrayList<>();
            view.queueEvent(() -> out.add(what.get()));
            view.testDrainEvents();
            return out.get(0);
        }

        List<TraceEvent> trace() {
            return readTrace(data);
        }

        void touch(int action, int index, int[] ids, float[] xs, float[] ys) {
            view.onTouchEvent(MotionEvent.testEvent(action, index, ids, xs, ys));
        }
    }

    static List<TraceEvent> readTrace(Path data) {
        try (Stream<String> lines = Files.lines(data.resolve("trace.jsonl"))) {
            return lines.filter(l -> !l.isBlank()).map(TraceEvent::parse).toList();
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    static long audioOps(Path data, String op) {
        return readTrace(data).stream().filter(e -> e.ev().equals("audio") && op.equals(e.get("op"))).count();
    }

    static void launchCallsReachTheHooksOnTheUiThread(Session s) {
        List<TraceEvent> troubles = s.trace().stream().filter(e -> e.isLogContaining("Paths:")
                || e.isLogContaining("Assets:") || e.isLogContaining("cannot")).toList();
        checks.check("the pack is read from the package archive, every file found", troubles.isEmpty(), troubles);
        String egl = s.view.testEglRequest();
        checks.check("the view asks for OpenGL ES 2.0 on RGBA 8888 without depth or stencil, drawn continuously",
                egl.equals("ES 2, rgba 8 8 8 8, depth 0, stencil 0, kept on pause, continuous"), egl);
        checks.check("the splash, then the main screen", s.untilScene("MainScreen", 3.0));
        s.seconds(3.2);   // the intro: the popup state, the button, input on after 3 s
        String hooks = String.join(" ", s.activity.hooks.stream().map(Hook::toString).toList());
        checks.check("the launch's host calls reach the hooks in order",
                hooks.equals("languageCode(13) showMoreButton(false) languageCode(13) homeScreenPopup(true)"
                        + " showMoreButton(true)"), hooks);
        String ui = Thread.currentThread().getName();
        checks.check("every hook runs on the UI thread",
                s.activity.hooks.stream().allMatch(h -> h.thread().equals(ui)), s.activity.hooks);
        String gl = s.view.testGlThread().getName();
        checks.check("the GL thread is the engine's: frames and host calls run there",
                s.onGlThread(() -> Thread.currentThread().getName()).equals(gl)
                        && PellowinDiagnostics.frameCount() > 0);
    }

    static void twoPointerTouches(Session s) {
        int before = s.trace().size();
        int[] one = {0};
        int[] both = {0, 7};
        // Two fingers on the main screen's background, away from its buttons.
        s.touch(MotionEvent.ACTION_DOWN, 0, one, new float[] {300f}, new float[] {400f});
        s.touch(MotionEvent.ACTION_POINTER_DOWN, 1, both, new float[] {300f, 800f}, new float[] {400f, 450f});
        s.touch(MotionEvent.ACTION_MOVE, 0, both, new float[] {310f, 790f}, new float[] {410f, 440f});
        // The first finger lifts: index 0 is pointer id 0, the second keeps id 7.
        s.touch(MotionEvent.ACTION_POINTER_UP, 0, both, new float[] {311f, 789f}, new float[] {411f, 439f});
        s.touch(MotionEvent.ACTION_UP, 0, new int[] {7}, new float[] {788f}, new float[] {438f});
        s.frames(1);
        List<String> input = s.trace().subList(before, s.trace().size()).stream()
                .filter(e -> e.ev().equals("input"))
                .map(e -> e.get("kind") + " " + e.get("x") + " " + e.get("y")).toList();
        List<String> expected = List.of("touch-began 300.0 400.0", "touch-began 800.0 450.0",
                "touch-moved 310.0 410.0", "touch-moved 790.0 440.0", "touch-ended 311.0 411.0",
                "touch-ended 788.0 438.0");
        checks.check("two pointers: each goes down, moves and lifts as its own touch, in surface pixels",
                input.equals(expected), input);
        // The screen hears a touch end only for a touch whose beginning it saw: both
        // lifts reach it only when each keeps its own pointer id.
        long lifts = s.trace().subList(before, s.trace().size()).stream().filter(e -> e.isLogContaining("ccp(")).count();
        checks.check("the screen sees both fingers lift, each by its pointer id", lifts == 2, lifts);

        // One tap on the share button.
        s.touch(MotionEvent.ACTION_DOWN, 0, one, new float[] {100f}, new float[] {200f});
        s.touch(MotionEvent.ACTION_UP, 0, one, new float[] {100f}, new float[] {200f});
        s.frames(1);      // the picture is saved and the host asked, inside this frame
        s.seconds(0.5);   // the hook said done on the UI thread; the library hears it
        List<Hook> shares = s.activity.hooks.stream().filter(h -> h.name().equals("shareImage")).toList();
        checks.check("the share request reaches the host's hook on the UI thread with the picture",
                shares.size() == 1 && shares.get(0).arg().equals(s.data.resolve("Image_Save.png").toString())
                        && Files.isRegularFile(s.data.resolve("Image_Save.png")), shares);
        checks.check("the hook's done reaches the library",
                s.trace().stream().anyMatch(e -> e.isLog("Sharing Done")));
    }

    static void viewScaleFromTheUiThread(Session s) {
        PellowinBridge.ScaleMyView("91");   // a banner report from the UI thread
        s.seconds(0.6);
        float scale = s.onGlThread(PellowinDiagnostics::sceneScaleY);
        checks.check("a view scale from the UI thread squeezes the scene on the GL thread", scale == 0.92f, scale);
        // A banner at the top: the host says so in the shared store, then sends the
        // negative of the percentage to keep.
        EngineSettings.setBool("Ad_Gravity_Bottom", false);
        EngineSettings.flush();
        PellowinBridge.ScaleMyView("-90");
        s.seconds(0.6);
        scale = s.onGlThread(PellowinDiagnostics::sceneScaleY);
        checks.check("with the banner at the top, -90 keeps 90 per cent", scale == 0.9f, scale);
        checks.check("the library stores the factor for the next scenes",
                EngineSettings.getFloat("Scale_Ratio", -1f) == 0.9f, EngineSettings.getFloat("Scale_Ratio", -1f));
    }

    static void pauseSilencesBeforeTheGlThreadStops(Session s) {
        byte[] previous = frameOnGlThread(s);
        s.frames(1);
        lastFrameBeforePause = frameOnGlThread(s);
        oneStepChanges = differingPixels(previous, lastFrameBeforePause);
        long pausesBefore = audioOps(s.data, "pause");
        double time = s.onGlThread(PellowinDiagnostics::engineTime);
        s.activity.testPause();
        List<TraceEvent> pauses = s.trace().stream()
                .filter(e -> e.ev().equals("audio") && "pause".equals(e.get("op"))).toList();
        List<String> targets = pauses.stream().skip(pausesBefore).map(e -> e.get("target")).toList();
        checks.check("when onPause returns, music and effects are paused", targets.equals(List.of("music", "effects")),
                targets);
        checks.check("they were paused before the GL thread stopped and lost its context",
                s.view.testContextsLost() == 1 && s.activity.audioPausesWhenContextLost == pausesBefore + 2,
                s.activity.audioPausesWhenContextLost);
        checks.check("paused: engine time stands still",
                s.onGlThread(PellowinDiagnostics::engineTime) == time);
    }

    static byte[] frameOnGlThread(Session s) {
        byte[] rgba = s.onGlThread(PellowinDiagnostics::readFrame);
        if (rgba == null || rgba.length != WIDTH * HEIGHT * 4) throw new IllegalStateException("no frame to read");
        return rgba;
    }

    static void resumeOnALostContextRedraws(Session s) {
        // The picture of the last frame before the pause: the context holding it is gone.
        byte[] before = lastFrameBeforePause;
        long scenes = s.trace().stream().filter(e -> e.ev().equals("scene")).count();
        s.activity.testResume();
        s.frames(1);
        byte[] after = frameOnGlThread(s);
        checks.check("a resume makes a new context", s.view.testContextsMade() == 2, s.view.testContextsMade());
        checks.check("music and effects resume", audioOps(s.data, "resume") == 2, audioOps(s.data, "resume"));
        int differ = differingPixels(before, after);
        // One 1/60 s step moves the characters, clouds and birds: as many pixels change
        // as in the step before the pause. A frame drawn without its textures or
        // shaders differs almost everywhere.
        checks.check("the first frame on the new context is the same picture, one step on",
                differ <= oneStepChanges * 3 / 2 && differ < WIDTH * HEIGHT / 4 && distinctColours(after) > 50,
                differ + " pixels differ, " + oneStepChanges + " in a step before the pause");
        checks.check("a new context builds no scene",
                s.trace().stream().filter(e -> e.ev().equals("scene")).count() == scenes);
    }

    static byte[] lastFrameBeforePause;
    static int oneStepChanges;

    static void backOnTheMainScreenAsksToLeave(Session s) {
        checks.check("other keys stay with the activity",
                !s.activity.onKeyDown(24, new KeyEvent(KeyEvent.ACTION_DOWN, 24)));
        checks.check("the activity takes the back key", s.activity.onKeyDown(KeyEvent.KEYCODE_BACK,
                new KeyEvent(KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK)));
        checks.check("a held key's repeats are taken too", s.activity.onKeyDown(KeyEvent.KEYCODE_BACK,
                new KeyEvent(0, 0, KeyEvent.ACTION_DOWN, KeyEvent.KEYCODE_BACK, 1)));
        s.frames(2);
        long backs = s.trace().stream().filter(e -> e.ev().equals("input") && "back".equals(e.get("kind"))).count();
        checks.check("one back key reaches the game (repeats do not)", backs == 1, backs);
        checks.check("the main screen calls getInstance on the GL thread",
                s.trace().stream().anyMatch(e -> e.isHost("getInstance")));
        List<Hook> leave = s.activity.hooks.stream().filter(h -> h.name().equals("backOnMainScreen")).toList();
        checks.check("the host hears it on the UI thread and decides to leave",
                leave.size() == 1 && leave.get(0).thread().equals(Thread.currentThread().getName())
                        && s.activity.testIsFinishing(), leave);
        s.seconds(0.6);   // the main screen takes touches again 0.5 s after a back key
    }

    static int differingPixels(byte[] a, byte[] b) {
        int n = 0;
        for (int i = 0; i < a.length; i += 4) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) n++;
        }
        return n;
    }

    static int distinctColours(byte[] rgba) {
        java.util.Set<Integer> colours = new java.util.HashSet<>();
        for (int i = 0; i < rgba.length; i += 4) {
            colours.add(((rgba[i] & 0xff) << 16) | ((rgba[i + 1] & 0xff) << 8) | (rgba[i + 2] & 0xff));
        }
        return colours.size();
    }
}
