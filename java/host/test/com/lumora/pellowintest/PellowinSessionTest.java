package com.lumora.pellowintest;

import com.lumora.engine.EngineRenderer;
import com.lumora.pellowin.HostCallLog;
import com.lumora.pellowin.PellowinBridge;
import com.lumora.pellowin.PellowinDiagnostics;
import java.util.List;

/**
 * A whole session as a child plays it, through libpellowin's natives with a fixed
 * step: splash, main screen, play, the map, letter A, two words, a strip letter,
 * home, back keys on the map and the main screen, a view-scale report from Java,
 * pause and resume, a lost GL context while paused (the same picture after it), and
 * the squeezed scene carried into the next screen. Checks the host calls Java received (names, arguments, frames) and
 * the scene changes in the trace.
 *
 * <p>Taps: the screens place things in the 1024 x 768 reference; the play button and
 * the map's letter A are given in view pixels of the 1136 x 640 surface.
 *
 * <p>Usage: PellowinSessionTest LIBRARY [ASSET_DIR]. Exit status 0 when every check holds.
 */
public final class PellowinSessionTest {
    private static final Checks checks = new Checks("pellowin-session");

    private PellowinSessionTest() {}

    public static void main(String[] args) throws Exception {
        try (HostSession s = HostSession.launch(args)) {
            long mainBuilt = frontScreens(s);
            long mapBuilt = playButtonToMap(s);
            playArea(s);
            long mapAgain = homeAndBackKeys(s);
            long mainAgain = firstFrameOf(s, "IrisTransition", 3);   // built as the back key's iris starts
            viewScalePauseAndSurface(s);
            checkHostCalls(s, mainBuilt, mapBuilt, mapAgain, mainAgain);
            checkScenes(s);
        }
        checks.finish();
    }

    static long frontScreens(HostSession s) {
        checks.check("splash first", "SplashScreen".equals(PellowinDiagnostics.runningScene()));
        checks.check("main screen after the splash", s.untilScene("MainScreen", 3));
        long built = s.frame();
        s.seconds(3.2);   // its intro: input comes on after 3 s
        return built;
    }

    static long playButtonToMap(HostSession s) {
        s.tapView(567, 598);
        checks.check("play button leads to the map", s.untilScene("LevelScreen", 3), PellowinDiagnostics.runningScene());
        long built = firstFrameOf(s, "IrisTransition", 0);
        s.seconds(7);     // the opening pan
        return built;
    }

    static void playArea(HostSession s) {
        s.tapView(434, 468);   // letter A
        checks.check("letter A opens the play area", s.untilScene("PlayArea", 3));
        s.seconds(2.2);
        for (int word = 2; word <= 3; word++) {
            long before = countScenes(s, "PlayArea");
            s.tapReference(991, 173);   // next word
            s.seconds(2.8);
            checks.check("next-word arrow builds word " + word, countScenes(s, "PlayArea") == before + 1);
        }
        long before = countScenes(s, "PlayArea");
        s.tapReference(248, 67);        // letter B in the strip
        s.seconds(2.8);
        checks.check("strip letter B builds a play scene", countScenes(s, "PlayArea") == before + 1);
        List<String> words = s.trace(e -> e.isLogContaining("FileName ==> ")).stream()
                .map(e -> e.get("text").substring("FileName ==> ".length())).distinct().toList();
        checks.check("the play scenes show A's words 1-3, then B", words.containsAll(
                List.of("Airplane.atlas", "Ant.atlas", "Anchor.atlas")) && words.size() >= 9, words);
    }

    static long homeAndBackKeys(HostSession s) {
        s.tapReference(60, 703);        // home
        checks.check("home leads to the map", s.untilScene("LevelScreen", 3));
        long mapAgain = firstFrameOf(s, "IrisTransition", 2);
        s.seconds(3);
        checks.check("the map takes the back key", s.back());
        checks.check("back on the map leads to the main screen", s.untilScene("MainScreen", 3));
        checks.check("the map logs its back key", s.trace(e -> e.isLog("Back Key Click in level screen")).size() == 1);
        s.seconds(4);
        s.back();
        s.seconds(1);
        checks.check("back on the main screen keeps it", "MainScreen".equals(PellowinDiagnostics.runningScene()));
        return mapAgain;
    }

    static void viewScalePauseAndSurface(HostSession s) {
        PellowinBridge.ScaleMyView("91");
        s.seconds(0.6);
        checks.check("a report from Java squeezes the main screen", PellowinDiagnostics.sceneScaleY() == 0.92f,
                PellowinDiagnostics.sceneScaleY());

        double pausedAt = PellowinDiagnostics.engineTime();
        long pauseFrame = s.frame();
        EngineRenderer.nativeOnPause();
        s.seconds(1);
        checks.check("paused: engine time stands still", PellowinDiagnostics.engineTime() == pausedAt);
        checks.check("pause pauses the audio", !s.trace(e -> e.ev().equals("audio") && e.frame() == pauseFrame
                && "pause".equals(e.get("op"))).isEmpty());

        // Paused, the picture stands still too: a lost context must bring back the same one.
        byte[] before = s.frameBytes();
        checks.check("the host's GL surface shows the main screen", distinctColours(before) > 50,
                distinctColours(before));
        long scenesBefore = s.trace(e -> e.ev().equals("scene")).size();
        s.loseContext();
        s.frames(1);
        byte[] after = s.frameBytes();
        checks.check("after a lost context the frame is the same picture", differingPixels(before, after) == 0,
                differingPixels(before, after));
        checks.check("a re-created surface posts come-to-foreground once",
                s.trace(e -> e.ev().equals("notification")
                        && "event_come_to_foreground".equals(e.get("name"))).size() == 1);
        checks.check("the post stays out of the host's log",
                s.trace(e -> e.isLogContaining("event_come_to_foreground")).isEmpty());
        checks.check("a re-created surface builds no scene",
                s.trace(e -> e.ev().equals("scene")).size() == scenesBefore);

        EngineRenderer.nativeOnResume();
        s.seconds(1);
        checks.check("resumed: engine time runs on", PellowinDiagnostics.engineTime() > pausedAt + 0.9);
        checks.check("resume resumes the audio", !s.trace(e -> e.ev().equals("audio") && "resume".equals(e.get("op"))).isEmpty());
        checks.check("a re-created surface keeps the scene and its squeeze",
                "MainScreen".equals(PellowinDiagnostics.runningScene()) && PellowinDiagnostics.sceneScaleY() == 0.92f);

        // Squeezed towards its top edge: the play button's view y shrinks by the factor.
        s.tapView(567, 598 * 0.92f);
        checks.check("the squeezed play button still leads to the map", s.untilScene("LevelScreen", 3));
        checks.check("the map starts at the stored squeeze", PellowinDiagnostics.sceneScaleY() == 0.92f,
                PellowinDiagnostics.sceneScaleY());
        s.seconds(2);
    }

    static void checkHostCalls(HostSession s, long mainBuilt, long mapBuilt, long mapAgain, long mainAgain) {
        String names = String.join(" ", HostCallLog.calls().stream()
                .map(c -> c.method() + (c.arg() == null ? "" : "(" + c.arg() + ")")).toList());
        String expected = "call_multilang(13) hideMore"                         // launch, splash
                + " call_multilang(13) mainScreenTrue showMore"                 // main screen
                + " hideMore mainScreenFalse showMore"                          // play, map
                + " hideMore hideMore"                                          // letter A, to the play area
                + " mainScreenFalse showMore"                                   // home: the map again
                + " hideMore call_multilang(13) mainScreenTrue showMore"        // back: main screen again
                + " getInstance"                                                // back on the main screen
                + " hideMore mainScreenFalse showMore";                         // squeezed play, map
        checks.check("host calls of the session, in order", names.equals(expected), names);
        HostCallChecks.javaSawWhatWasTraced(checks, s, m -> true);
        for (long built : List.of(mainBuilt, mainAgain)) {
            checks.check("main screen at " + built + ": popup 0.3 s, button 1.5 s later",
                    hasCall("mainScreenTrue", built + HostSession.framesIn(0.3))
                            && hasCall("showMore", built + HostSession.framesIn(1.5)));
        }
        for (long built : List.of(mapBuilt, mapAgain)) {
            checks.check("map at " + built + ": popup off at once, button 1.5 s later",
                    hasCall("mainScreenFalse", built) && hasCall("showMore", built + HostSession.framesIn(1.5)));
        }
    }

    static void checkScenes(HostSession s) {
        String scenes = String.join(" ", s.trace(e -> e.ev().equals("scene")).stream().map(e -> e.get("name")).toList());
        String expected = "SplashScreen MainScreen IrisTransition LevelScreen IrisTransition PlayArea"
                + " PlayArea PlayArea PlayArea IrisTransition LevelScreen IrisTransition MainScreen"
                + " IrisTransition LevelScreen";
        checks.check("scene changes of the session, in order", scenes.equals(expected), scenes);
    }

    static int differingPixels(byte[] a, byte[] b) {
        int n = 0;
        for (int i = 0; i < a.length; i += 4) {
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) n++;
        }
        return n;
    }

    static long distinctColours(byte[] rgba) {
        java.util.Set<Integer> seen = new java.util.HashSet<>();
        for (int i = 0; i < rgba.length; i += 4 * 97) {
            seen.add(((rgba[i] & 0xff) << 16) | ((rgba[i + 1] & 0xff) << 8) | (rgba[i + 2] & 0xff));
        }
        return seen.size();
    }

    static boolean hasCall(String method, long frame) {
        return HostCallLog.calls().stream().anyMatch(c -> c.method().equals(method) && c.frame() == frame);
    }

    static long countScenes(HostSession s, String name) {
        return s.trace(e -> e.isScene(name)).size();
    }

    /** The frame of the index-th (from 0) switch to scene {@code name}, or -1. */
    static long firstFrameOf(HostSession s, String name, int index) {
        List<TraceEvent> found = s.trace(e -> e.isScene(name));
        return found.size() > index ? found.get(index).frame() : -1;
    }
}
