package com.lumora.pellowintest;

import com.lumora.engine.EngineRenderer;
import com.lumora.engine.EngineSettings;
import com.lumora.pellowin.HostCallLog;
import com.lumora.pellowin.PellowinBridge;
import com.lumora.pellowin.PellowinDiagnostics;
import java.util.List;
import java.util.concurrent.atomic.AtomicInteger;
import java.util.concurrent.atomic.AtomicLong;

/**
 * libpellowin in a real JVM with the real host classes: the launch's host calls in
 * order, the view-scale and share callbacks from Java, and both callbacks from a
 * second Java thread while frames run.
 *
 * <p>Usage: PellowinBridgeTest LIBRARY [ASSET_DIR]. Exit status 0 when every check holds.
 */
public final class PellowinBridgeTest {
    private static final Checks checks = new Checks("pellowin-bridge");

    private PellowinBridgeTest() {}

    public static void main(String[] args) throws Exception {
        try (HostSession session = HostSession.launch(args, PellowinBridgeTest::hostWritesBeforePaths,
                PellowinBridgeTest::hostWritesBeforeSurface)) {
            hostSettingsFromBeforeTheSurfaceAreKept();
            launchReachesJavaInOrder(session);
            viewScaleFromJava(session);
            sameViewScaleTwice(session);
            shareCallbackLogs(session);
            callbacksFromASecondThread(session);
            HostCallChecks.javaSawWhatWasTraced(checks, session, m -> true);
        }
        checks.finish();
    }

    static void hostWritesBeforePaths() {
        EngineSettings.setString("HostPlayerName", "Mia");
        EngineSettings.flush();
    }

    static void hostWritesBeforeSurface() {
        EngineSettings.setInt("HostLaunches", 7);
        EngineSettings.flush();
    }

    static void hostSettingsFromBeforeTheSurfaceAreKept() {
        checks.check("a setting the host wrote before giving the paths is kept",
                "Mia".equals(EngineSettings.getString("HostPlayerName", "")),
                EngineSettings.getString("HostPlayerName", ""));
        checks.check("a setting the host wrote before its first surface is kept",
                EngineSettings.getInt("HostLaunches", -1) == 7, EngineSettings.getInt("HostLaunches", -1));
    }

    static void launchReachesJavaInOrder(HostSession session) {
        checks.check("launch: language code, then the splash hides the button, before any frame",
                HostCallChecks.received(HostCallLog.calls()).equals("call_multilang(13)@0 hideMore@0"),
                HostCallLog.calls());
        checks.check("the splash is the first scene", "SplashScreen".equals(PellowinDiagnostics.runningScene()));

        checks.check("the main screen follows the splash", session.untilScene("MainScreen", 3.0));
        long built = session.frame();
        checks.check("the splash lasts 2 s", built == HostSession.framesIn(2.0), built);
        session.seconds(2.0);
        String expected = "call_multilang(13)@" + built
                + " mainScreenTrue@" + (built + HostSession.framesIn(0.3))
                + " showMore@" + (built + HostSession.framesIn(1.5));
        String seen = HostCallChecks.received(HostCallLog.since(2));
        checks.check("main screen: language code at its build, popup 0.3 s and button 1.5 s later",
                seen.equals(expected), seen);
        checks.check("the host state follows the calls",
                com.lumora.pellowin.pellowin.isMoreButtonShown() && com.lumora.pellowin.pellowin.isHomeScreenPopup()
                        && "13".equals(com.lumora.pellowin.pellowin.languageCode()));
    }

    static void viewScaleFromJava(HostSession session) {
        checks.check("the scene starts unscaled", PellowinDiagnostics.sceneScaleY() == 1.0f,
                PellowinDiagnostics.sceneScaleY());
        PellowinBridge.ScaleMyView("91");
        checks.check("a report waits for the next frame", PellowinDiagnostics.sceneScaleY() == 1.0f);
        long at = session.frame() + 1;
        session.frames(1);
        List<String> lines = logsIn(session, at);
        checks.check("the report logs its factor and its number in the next frame",
                lines.equals(List.of("Scale : 0.920000", "91 View Scale")), lines);
        session.seconds(0.25);
        float midway = PellowinDiagnostics.sceneScaleY();
        checks.check("the scene shrinks over time", midway < 1.0f && midway > 0.92f, midway);
        session.seconds(0.26);
        checks.check("after 0.5 s the scene is at 0.92", PellowinDiagnostics.sceneScaleY() == 0.92f,
                PellowinDiagnostics.sceneScaleY());
        checks.check("the store keeps 0.92 for the host", EngineSettings.getFloat("Scale_Ratio", -1f) == 0.92f,
                EngineSettings.getFloat("Scale_Ratio", -1f));
    }

    static void sameViewScaleTwice(HostSession session) {
        long writesBefore = scaleRatioWrites(session);
        PellowinBridge.ScaleMyView("91");
        long at = session.frame() + 1;
        session.seconds(0.6);
        checks.check("the same number again still logs both lines",
                logsIn(session, at).equals(List.of("Scale : 0.920000", "91 View Scale")), logsIn(session, at));
        checks.check("the same number again stores nothing", scaleRatioWrites(session) == writesBefore,
                scaleRatioWrites(session) - writesBefore);
        checks.check("the same number again keeps the scene", PellowinDiagnostics.sceneScaleY() == 0.92f);
    }

    static void shareCallbackLogs(HostSession session) {
        PellowinBridge.saveShareCallback();
        long at = session.frame() + 1;
        session.frames(1);
        checks.check("the share callback logs Sharing Done in the next frame",
                logsIn(session, at).equals(List.of("Sharing Done")), logsIn(session, at));
        checks.check("the share callback logs nothing else",
                session.trace(e -> e.isLog("Sharing Done")).size() == 1);
    }

    /**
     * A Java thread reports view scales and share completions, first while a frame is
     * certainly running, then while this thread draws freely: no share completion is
     * lost, every view scale is applied, in the order reported (well under the
     * engine queue's bound, nothing is merged), none runs inside the work it was sent
     * during, and between frames each lands before the frame's own work.
     * Nothing here depends on how the two threads are scheduled.
     */
    static void callbacksFromASecondThread(HostSession session) throws InterruptedException {
        final int reports = 80;
        int shareBefore = session.trace(e -> e.isLog("Sharing Done")).size();
        long scaleBefore = session.trace(e -> e.isLogContaining(" View Scale")).size();

        reportsDuringAHostCall(session, reports);
        long freeFirstFrame = session.frame() + 1;
        reportsWhileFramesRun(session, reports);
        session.seconds(0.6);

        List<TraceEvent> allScales = session.trace(e -> e.isLogContaining(" View Scale"));
        List<TraceEvent> scaleLines = allScales.subList((int) scaleBefore, allScales.size());
        long shareLines = session.trace(e -> e.isLog("Sharing Done")).size() - shareBefore;
        boolean inOrder = true;
        for (int i = 0; i < scaleLines.size(); i++) {
            inOrder &= (i % 2 == 0 ? "50 View Scale" : "99 View Scale").equals(scaleLines.get(i).get("text"));
        }
        checks.check("every view scale from the second thread is applied, in order",
                scaleLines.size() == 2 * reports && inOrder, scaleLines.size());
        checks.check("the last view scale reported is the last applied",
                !scaleLines.isEmpty() && "99 View Scale".equals(scaleLines.get(scaleLines.size() - 1).get("text")),
                scaleLines.isEmpty() ? "none" : scaleLines.get(scaleLines.size() - 1).get("text"));
        checks.check("every share callback from the second thread arrives once", shareLines == 2L * reports,
                shareLines);
        checks.check("callbacks run before the frame's own work",
                callbacksLeadTheirFrames(session.trace(e -> e.frame() >= freeFirstFrame)));
        // A report equal to the Y scale the previous one just reset (1.0) changes nothing,
        // so either number may be the last one applied; scene and store must agree.
        float scale = PellowinDiagnostics.sceneScaleY();
        checks.check("the scene settles on the factor last stored", (scale == 0.51f || scale == 1.0f)
                && EngineSettings.getFloat("Scale_Ratio", -1f) == scale, scale);
        checks.check("the game still runs", "MainScreen".equals(PellowinDiagnostics.runningScene()));
    }

    /**
     * The back key makes the main screen call the host's getInstance from inside a
     * frame; there, with the frame held, the second thread makes all its calls.
     */
    static void reportsDuringAHostCall(HostSession session, int reports) throws InterruptedException {
        AtomicInteger sentInside = new AtomicInteger();
        AtomicLong heldFrame = new AtomicLong(-1);
        HostCallLog.setListener(call -> {
            if (!call.method().equals("getInstance") || heldFrame.get() >= 0) return;
            heldFrame.set(call.frame());
            Thread host = hostThread(reports, sentInside);
            host.start();
            try {
                host.join();
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
            }
        });
        session.seconds(0.5);   // well past the main screen's 3.0 s intro: the back key is on
        try {
            session.back();
            session.frames(2);
        } finally {
            HostCallLog.setListener(null);
        }
        long held = heldFrame.get();
        checks.check("the back key reached the host inside a frame", held >= 0, held);
        checks.check("the second thread called while that frame ran", sentInside.get() == reports, sentInside.get());
        List<TraceEvent> events = session.trace(e -> e.frame() >= held);
        int hostCall = indexOf(events, e -> e.ev().equals("host") && "getInstance".equals(e.get("method")));
        int firstCallback = indexOf(events, e -> e.isLog("Sharing Done") || e.isLogContaining(" View Scale")
                || e.isLogContaining("Scale : "));
        checks.check("no callback runs inside the host call it was sent during",
                hostCall >= 0 && firstCallback > hostCall, hostCall + " " + firstCallback);
    }

    static void reportsWhileFramesRun(HostSession session, int reports) throws InterruptedException {
        Thread host = hostThread(reports, new AtomicInteger());
        host.start();
        while (host.isAlive()) EngineRenderer.nativeRender();
        host.join();
    }

    static Thread hostThread(int reports, AtomicInteger sent) {
        return new Thread(() -> {
            for (int i = 0; i < reports; i++) {
                PellowinBridge.ScaleMyView(i % 2 == 0 ? "50" : "99");
                PellowinBridge.saveShareCallback();
                sent.incrementAndGet();
                Thread.onSpinWait();
            }
        }, "host-ui");
    }

    static int indexOf(List<TraceEvent> events, java.util.function.Predicate<TraceEvent> which) {
        for (int i = 0; i < events.size(); i++) {
            if (which.test(events.get(i))) return i;
        }
        return -1;
    }

    // In each frame, no callback line follows a scene switch, a host call or a sound:
    // those come from the frame's actions, timers and switch, after its posted tasks.
    static boolean callbacksLeadTheirFrames(List<TraceEvent> events) {
        long frame = -1;
        boolean frameWorkSeen = false;
        for (TraceEvent e : events) {
            if (e.frame() != frame) {
                frame = e.frame();
                frameWorkSeen = false;
            }
            boolean callback = e.isLog("Sharing Done") || e.isLogContaining(" View Scale")
                    || e.isLogContaining("Scale : ");
            if (callback && frameWorkSeen) return false;
            if (e.ev().equals("scene") || e.ev().equals("host") || e.ev().equals("audio")) frameWorkSeen = true;
        }
        return true;
    }

    static List<String> logsIn(HostSession session, long frame) {
        return session.trace(e -> e.frame() == frame && e.ev().equals("log")).stream().map(e -> e.get("text")).toList();
    }

    static long scaleRatioWrites(HostSession session) {
        return session.trace(e -> e.ev().equals("store") && "Scale_Ratio".equals(e.get("key"))).size();
    }
}
