package com.lumora.pellowintest;

import com.lumora.engine.EngineRenderer;
import com.lumora.pellowin.PellowinDiagnostics;
import java.io.IOException;
import java.io.UncheckedIOException;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Comparator;
import java.util.List;
import java.util.function.Predicate;
import java.util.stream.Stream;

/**
 * Plays the host's part for one process: loads libpellowin, gives it a fresh
 * writable directory and the build's asset pack, makes an OpenGL ES context current
 * on this thread (the renderer thread) as a GLSurfaceView would, reports a
 * 1136 x 640 surface and draws frames with a fixed 1/60 s step.
 *
 * <p>Taps are given in the 1024 x 768 reference the screens place things in, or in
 * view pixels. The library writes its event trace into the writable directory.
 */
final class HostSession implements AutoCloseable {
    static final int WIDTH = 1136;
    static final int HEIGHT = 640;
    static final double STEP = 1.0 / 60.0;

    private final Path dataDir;
    private final Path traceFile;
    private int nextTouchId = 1;

    private HostSession(Path dataDir) {
        this.dataDir = dataDir;
        this.traceFile = dataDir.resolve("trace.jsonl");
    }

    /**
     * Loads the library and launches the game. The asset pack is {@code args[1]} when
     * given, else $PELLOWIN_ASSET_DIR.
     */
    static HostSession launch(String[] args) throws IOException {
        return launch(args, () -> {}, () -> {});
    }

    /**
     * The same, with the host's own steps before it gives the paths and before it
     * reports the surface (a host may use EngineSettings in both).
     */
    static HostSession launch(String[] args, Runnable beforePaths, Runnable beforeSurface) throws IOException {
        System.load(args[0]);
        String assets = args.length > 1 ? args[1] : System.getenv("PELLOWIN_ASSET_DIR");
        if (assets == null || !Files.isDirectory(Path.of(assets))) {
            throw new IllegalArgumentException("no asset pack: pass its directory or set PELLOWIN_ASSET_DIR");
        }
        HostSession session = new HostSession(Files.createTempDirectory("pellowin-host-"));
        if (!PellowinDiagnostics.openTrace(session.traceFile.toString())) {
            throw new IOException("cannot write the trace at " + session.traceFile);
        }
        beforePaths.run();
        EngineRenderer.nativeSetPaths(assets, session.dataDir.toString());
        beforeSurface.run();
        if (!PellowinDiagnostics.makeTestContext(WIDTH, HEIGHT)) {
            throw new IllegalStateException("no OpenGL ES context for the renderer thread");
        }
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
        EngineRenderer.nativeSetFixedStep(STEP);
        return session;
    }

    static long framesIn(double seconds) {
        return Math.round(seconds / STEP);
    }

    /** One frame, as a GLSurfaceView's onDrawFrame and the buffer swap after it. */
    void render() {
        EngineRenderer.nativeRender();
        PellowinDiagnostics.presentTestContext();
    }

    void frames(long count) {
        for (long i = 0; i < count; i++) render();
    }

    void seconds(double seconds) {
        frames(framesIn(seconds));
    }

    /** Draws frames until the running scene is {@code name}; false after {@code limitSeconds}. */
    boolean untilScene(String name, double limitSeconds) {
        for (long i = 0; i < framesIn(limitSeconds); i++) {
            if (name.equals(PellowinDiagnostics.runningScene())) return true;
            render();
        }
        return name.equals(PellowinDiagnostics.runningScene());
    }

    long frame() {
        return PellowinDiagnostics.frameCount();
    }

    /** A tap at reference point (x, y): down in one frame, up in the next. */
    void tapReference(float x, float y) {
        tapView(x * WIDTH / 1024f, HEIGHT - y * HEIGHT / 768f);
    }

    void tapView(float x, float y) {
        int id = nextTouchId++;
        EngineRenderer.nativeTouchesBegin(id, x, y);
        frames(1);
        EngineRenderer.nativeTouchesEnd(id, x, y);
        frames(1);
    }

    /** The GL context is lost and made again, and the host reports its surface anew. */
    void loseContext() {
        if (!PellowinDiagnostics.makeTestContext(WIDTH, HEIGHT)) {
            throw new IllegalStateException("no new OpenGL ES context");
        }
        EngineRenderer.nativeInit(WIDTH, HEIGHT);
    }

    /** The last drawn frame, RGBA rows top to bottom. */
    byte[] frameBytes() {
        byte[] rgba = PellowinDiagnostics.readFrame();
        if (rgba == null || rgba.length != WIDTH * HEIGHT * 4) {
            throw new IllegalStateException("no frame to read back");
        }
        return rgba;
    }

    boolean back() {
        return EngineRenderer.nativeKeyDown(EngineRenderer.KEYCODE_BACK);
    }

    Path dataDir() {
        return dataDir;
    }

    List<TraceEvent> trace() {
        try (Stream<String> lines = Files.lines(traceFile)) {
            List<TraceEvent> events = new ArrayList<>();
            lines.filter(l -> !l.isBlank()).forEach(l -> events.add(TraceEvent.parse(l)));
            return events;
        } catch (IOException e) {
            throw new UncheckedIOException(e);
        }
    }

    List<TraceEvent> trace(Predicate<TraceEvent> which) {
        return trace().stream().filter(which).toList();
    }

    @Override
    public void close() throws IOException {
        PellowinDiagnostics.openTrace("");
        try (Stream<Path> paths = Files.walk(dataDir)) {
            for (Path p : paths.sorted(Comparator.reverseOrder()).toList()) Files.deleteIfExists(p);
        }
    }
}
