package com.lumora.enginetest;

import com.lumora.engine.EngineActivity;
import com.lumora.engine.EngineRenderer;
import com.lumora.engine.EngineSettings;
import java.util.ArrayList;
import java.util.List;

/**
 * Drives the engine inside a real JVM: Java calling the engine's natives, and the
 * engine's host bridge calling Java static methods. Run under -Xcheck:jni.
 *
 * <p>Usage: EngineJniTest LIBRARY_PATH [--class-loading]. The option runs only the
 * checks that depend on where the classes were loaded from (a loader of their own).
 * Exit status 0 when every check holds.
 */
public final class EngineJniTest {
    private static final String HOST = "com/lumora/enginetest/HostDouble";
    private static final String HOST_OBJECT = "()Lcom/lumora/enginetest/HostDouble;";
    private static final String STRING_VOID = "(Ljava/lang/String;)V";
    private static final String WIDE_TEXT = "Zither \u2013 \u00fc \ud83c\udfb5";

    private static final List<String> failures = new ArrayList<>();
    private static int passed;

    private EngineJniTest() {}

    public static void main(String[] args) throws Exception {
        System.load(args[0]);
        hostCallsReachJava();
        nativeThreadsAttachAndFindAppClasses();
        if (args.length > 1 && args[1].equals("--class-loading")) {
            settingsRoundTrip();   // bound at load through the app's loader
            finish();
        }
        badHostCallsAreSkipped();
        settingsRoundTrip();
        rendererDrivesATrivialScene();
        assetArchiveFeedsTheEngine();
        pauseFromAnotherThreadIsPosted();
        inputNativesQueueEvents();
        absurdHostValuesAreRefused();
        renderingFromASecondThreadIsRefused();
        finish();
    }

    static void finish() {
        System.out.println("engine-jni: " + passed + " passed, " + failures.size() + " failed");
        for (String f : failures) System.out.println("FAILED: " + f);
        System.exit(failures.isEmpty() ? 0 : 1);
    }

    // --- host bridge: native -> Java ---------------------------------------------

    static void hostCallsReachJava() {
        NativeProbe.callHostString(HOST, "call_multilang", STRING_VOID, "13");
        check("string call reaches Java", HostDouble.calls().contains("call_multilang:13@main"));
        check("string call traced with its argument", traceHas("\"ev\":\"host\",\"class\":\"" + HOST
                + "\",\"method\":\"call_multilang\",\"sig\":\"(Ljava/lang/String;)V\",\"arg\":\"13\""));

        NativeProbe.callHostObject(HOST, "showMore", HOST_OBJECT);
        NativeProbe.callHostObject(HOST, "hideMore", HOST_OBJECT);
        check("object calls reach Java", HostDouble.calls().contains("showMore@main")
                && HostDouble.calls().contains("hideMore@main"));
        check("no-argument call traced with a null argument", traceHas("\"method\":\"showMore\",\"sig\":\""
                + HOST_OBJECT + "\",\"arg\":null"));

        int adsBefore = EngineActivity.interstitialRequests();
        NativeProbe.callHostVoid("com/lumora/engine/EngineActivity", "showInterstitialAd", "()V");
        check("void call reaches EngineActivity", EngineActivity.interstitialRequests() == adsBefore + 1);
    }

    static void badHostCallsAreSkipped() {
        NativeProbe.callHostObject(HOST, "noSuchMethod", HOST_OBJECT);
        check("missing method still traced", traceHas("\"method\":\"noSuchMethod\""));
        check("missing method logged once", logLines("noSuchMethod").size() == 1);

        NativeProbe.callHostVoid("com/lumora/nothing/Here", "showMore", "()V");
        check("missing class logged once", logLines("com/lumora/nothing/Here").size() == 1);

        NativeProbe.callHostVoid(HOST, "boom", "()V");
        check("throwing method was called", HostDouble.calls().contains("boom@main"));
        List<String> thrown = logLines("host failure on purpose");
        check("thrown exception logged once", thrown.size() == 1 && thrown.get(0).contains("threw"));

        int before = HostDouble.calls().size();
        NativeProbe.callHostVoid(HOST, "showMore", HOST_OBJECT);
        check("void call of an object method is refused", HostDouble.calls().size() == before
                && logLines("does not fit").size() == 1);

        NativeProbe.callHostString("com.lumora.enginetest.HostDouble", "call_multilang", STRING_VOID, "dotted");
        check("dotted class name refused", !HostDouble.calls().contains("call_multilang:dotted@main")
                && logLines("is not a class path").size() == 1);

        NativeProbe.callHostString(HOST, "call_multilang", STRING_VOID, "after");
        check("calls work after the failures", HostDouble.calls().contains("call_multilang:after@main"));
    }

    static void nativeThreadsAttachAndFindAppClasses() {
        for (int i = 0; i < 2; i++) {
            NativeProbe.callHostStringFromNativeThread(HOST, "call_multilang", STRING_VOID, WIDE_TEXT + i);
            boolean reached = false;
            for (String call : HostDouble.calls())
                reached |= call.startsWith("call_multilang:" + WIDE_TEXT + i + "@") && !call.endsWith("@main");
            check("native thread call " + i + " reaches Java with its text intact", reached);
        }
    }

    // --- EngineSettings: Java -> native ------------------------------------------

    static void settingsRoundTrip() {
        String flagKey = "SpineDataFlag_Jelly fish.atlas";
        String quotedKey = "it's \"quoted\"; DROP TABLE settings;--";
        String wideKey = "\u043a\u043b\u044e\u0447 \ud83c\udfb5";
        EngineSettings.setBool(flagKey, true);
        EngineSettings.setInt(quotedKey, 1003);
        EngineSettings.setFloat("Scale_Ratio", 0.92f);
        EngineSettings.setString(wideKey, WIDE_TEXT);
        EngineSettings.flush();
        check("bool round trip", EngineSettings.getBool(flagKey, false));
        check("int round trip", EngineSettings.getInt(quotedKey, 0) == 1003);
        check("float round trip", EngineSettings.getFloat("Scale_Ratio", 1.0f) == 0.92f);
        check("string round trip", WIDE_TEXT.equals(EngineSettings.getString(wideKey, "")));
        check("absent key gives the default", EngineSettings.getInt("absent", -7) == -7
                && "dflt".equals(EngineSettings.getString("absent", "dflt")));
        check("another type gives the default", EngineSettings.getBool(quotedKey, false) == false);
        check("null key gives the default", EngineSettings.getInt(null, 42) == 42);
        // Two keys that differ only in a lone surrogate have no UTF-8 form each; were
        // the surrogates replaced, both would name one stored key.
        String loneHigh = "Host_\ud83c", loneLow = "Host_\udfb5";
        EngineSettings.setInt(loneHigh, 1);
        EngineSettings.setInt(loneLow, 2);
        EngineSettings.flush();
        check("a key with a lone surrogate is refused", EngineSettings.getInt(loneHigh, -1) == -1
                && EngineSettings.getInt(loneLow, -1) == -1 && EngineSettings.getInt("Host_\ufffd", -1) == -1);
        check("the refusal is logged", logLines("lone surrogate").size() == 4);
        check("writes traced", traceHas("\"ev\":\"store\",\"op\":\"set\",\"key\":\"" + wideKey + "\""));
        check("flush traced", traceHas("\"ev\":\"store\",\"op\":\"flush\""));
    }

    // --- EngineRenderer: Java -> native ------------------------------------------

    static void rendererDrivesATrivialScene() {
        String tmp = System.getProperty("java.io.tmpdir");
        String writable = new java.io.File(tmp, "pellowin-engine-jni-test").getPath();
        EngineRenderer.nativeSetPaths(tmp, null);
        check("null directory refused with a log line", logLines("nativeSetPaths without").size() == 1);
        EngineRenderer.nativeSetPaths(tmp, writable);
        check("paths reach the engine", writable.equals(NativeProbe.writableDir()));
        EngineRenderer.nativeSetFixedStep(1.0 / 60.0);
        EngineRenderer.nativeInit(1136, 640);
        check("surface report reaches the app hooks", NativeProbe.surfaceReports() == 1);
        long frames = NativeProbe.frameCount();
        double time = NativeProbe.engineTime();
        for (int i = 0; i < 3; i++) EngineRenderer.nativeRender();
        check("three frames ran", NativeProbe.frameCount() - frames == 3);
        check("each frame took the fixed step", Math.abs(NativeProbe.engineTime() - time - 3.0 / 60.0) < 1e-9);
        check("the trivial scene runs", "ProbeLayer".equals(NativeProbe.runningScene()));
        check("scene switch traced", traceHas("\"ev\":\"scene\",\"name\":\"ProbeLayer\""));

        EngineRenderer.nativeInit(1136, 640);
        EngineRenderer.nativeRender();
        check("second surface report keeps the scene", NativeProbe.surfaceReports() == 2
                && "ProbeLayer".equals(NativeProbe.runningScene()));

        EngineRenderer.nativeSetFixedStep(Double.NaN);
        check("bad step refused with a log line", logLines("fixed step").size() == 1);
        EngineRenderer.nativeSetFixedStep(1.0 / 60.0);
    }

    static void assetArchiveFeedsTheEngine() throws java.io.IOException {
        String tmp = System.getProperty("java.io.tmpdir");
        java.io.File zip = new java.io.File(tmp, "pellowin-engine-jni-pack-" + ProcessHandle.current().pid() + ".zip");
        try (java.util.zip.ZipOutputStream out = new java.util.zip.ZipOutputStream(new java.io.FileOutputStream(zip))) {
            out.putNextEntry(new java.util.zip.ZipEntry("assets/hello.txt"));
            out.write("hello from the package".getBytes(java.nio.charset.StandardCharsets.UTF_8));
            out.closeEntry();
        }
        EngineRenderer.nativeSetAssetArchive(null, "assets/");
        check("null archive refused with a log line", logLines("nativeSetAssetArchive without").size() == 1);
        EngineRenderer.nativeSetAssetArchive(zip.getPath(), "assets/");
        check("assets come from the archive", "hello from the package".equals(NativeProbe.assetText("hello.txt")));
        EngineRenderer.nativeSetAssetArchive(new java.io.File(tmp, "no-such-pack.zip").getPath(), "assets/");
        check("an unreadable archive is logged and changes nothing",
                logLines("cannot read the asset archive").size() == 1
                        && "hello from the package".equals(NativeProbe.assetText("hello.txt")));
        String writable = new java.io.File(tmp, "pellowin-engine-jni-test").getPath();
        EngineRenderer.nativeSetPaths(tmp, writable);
        check("a folder named again puts the archive away", NativeProbe.assetText("hello.txt") == null);
        zip.delete();
    }

    static void pauseFromAnotherThreadIsPosted() throws InterruptedException {
        Thread ui = new Thread(EngineRenderer::nativeOnPause, "ui");
        ui.start();
        ui.join();
        check("pause from another thread waits for the main thread", !NativeProbe.isPaused());
        check("a pause from another thread says it waits for a frame",
                logLines("nativeOnPause from another thread").size() == 1);
        EngineRenderer.nativeRender();
        check("posted pause ran at the next frame", NativeProbe.isPaused());
        double time = NativeProbe.engineTime();
        EngineRenderer.nativeRender();
        check("paused frames do not advance time", NativeProbe.engineTime() == time);
        EngineRenderer.nativeOnResume();
        check("resume on the main thread runs at once", !NativeProbe.isPaused());
    }

    static void inputNativesQueueEvents() {
        EngineRenderer.nativeTouchesBegin(1, 100f, 50f);
        EngineRenderer.nativeTouchesMove(new int[] {1}, new float[] {110f}, new float[] {60f});
        EngineRenderer.nativeTouchesEnd(1, 110f, 60f);
        EngineRenderer.nativeTouchesCancel(null, null, null);
        check("back key consumed", EngineRenderer.nativeKeyDown(EngineRenderer.KEYCODE_BACK));
        check("other keys not consumed", !EngineRenderer.nativeKeyDown(24));
        EngineRenderer.nativeRender();
        check("touch began queued", traceHas("\"kind\":\"touch-began\""));
        check("touch moved queued", traceHas("\"kind\":\"touch-moved\""));
        check("touch ended queued", traceHas("\"kind\":\"touch-ended\""));
        check("back key queued", traceHas("\"kind\":\"back\""));
        check("missing touch arrays logged", logLines("touch arrays missing").size() == 1);
    }

    static void absurdHostValuesAreRefused() {
        int refusedBefore = logLines("fixed step").size();
        double[] badSteps = {1e300, -1.0 / 60.0, Double.NaN, Double.POSITIVE_INFINITY, 1.5, 1e-300, 5e-5};
        for (double step : badSteps) EngineRenderer.nativeSetFixedStep(step);
        check("every absurd step refused with a log line",
                logLines("fixed step").size() - refusedBefore == badSteps.length);
        EngineRenderer.nativeSetFixedStep(1.0 / 60.0);
        double time = NativeProbe.engineTime();
        EngineRenderer.nativeRender();
        check("a good step after them holds", Math.abs(NativeProbe.engineTime() - time - 1.0 / 60.0) < 1e-9);

        int reports = NativeProbe.surfaceReports();
        EngineRenderer.nativeInit(46341, 46341);
        EngineRenderer.nativeInit(1, 1 << 30);
        check("absurd surfaces refused with a log line each", logLines("refused (at most 16384").size() == 2);
        check("absurd surfaces never reach the game", NativeProbe.surfaceReports() == reports);
        EngineRenderer.nativeRender();
        check("frames still run after them", "ProbeLayer".equals(NativeProbe.runningScene()));
    }

    static void renderingFromASecondThreadIsRefused() throws InterruptedException {
        long frames = NativeProbe.frameCount();
        Thread second = new Thread(() -> {
            for (int i = 0; i < 5; i++) EngineRenderer.nativeRender();
        }, "second-renderer");
        second.start();
        second.join();
        check("frames from a second thread refused", NativeProbe.frameCount() == frames);
        check("a second rendering thread logged once", logLines("from a second thread refused").size() == 1);
        EngineRenderer.nativeRender();
        check("the rendering thread still draws", NativeProbe.frameCount() == frames + 1);
    }

    // --- helpers ----------------------------------------------------------------

    static void check(String name, boolean ok) {
        if (ok) passed++;
        else failures.add(name);
    }

    static boolean traceHas(String fragment) {
        return NativeProbe.trace().contains(fragment);
    }

    static List<String> logLines(String fragment) {
        List<String> lines = new ArrayList<>();
        for (String line : NativeProbe.trace().split("\n"))
            if (line.contains("\"ev\":\"log\"") && line.contains(fragment)) lines.add(line);
        return lines;
    }
}
