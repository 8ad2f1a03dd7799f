package com.lumora.pellowin;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

/**
 * Every call the library made into this host, in arrival order.
 *
 * <p>Each entry keeps the method's name, its argument (null when it takes none), the
 * engine frame and engine time it arrived in (read from the library, so they match
 * the event trace) and the thread it came on. The host classes record through
 * {@link #record}; a host test reads the list back.
 */
public final class HostCallLog {
    /** One call from the library. */
    public record Call(String method, String arg, long frame, double time, String thread) {
        @Override
        public String toString() {
            return method + (arg == null ? "" : "(" + arg + ")") + "@" + frame;
        }
    }

    private static final List<Call> calls = new ArrayList<>();
    private static volatile Consumer<Call> listener;

    private HostCallLog() {}

    public static void record(String method, String arg) {
        Call call = new Call(method, arg, PellowinDiagnostics.frameCount(),
                PellowinDiagnostics.engineTime(), Thread.currentThread().getName());
        synchronized (HostCallLog.class) {
            calls.add(call);
        }
        Consumer<Call> l = listener;
        if (l != null) l.accept(call);
    }

    /**
     * Runs {@code l} for every later call, on the thread that made it and while the
     * library waits for the call to return (inside a frame); null stops it. A host
     * test uses it to act at a known point of a frame.
     */
    public static void setListener(Consumer<Call> l) {
        listener = l;
    }

    public static synchronized List<Call> calls() {
        return new ArrayList<>(calls);
    }

    /** The calls that arrived after the first {@code from} ones. */
    public static synchronized List<Call> since(int from) {
        return new ArrayList<>(calls.subList(Math.min(from, calls.size()), calls.size()));
    }

    public static synchronized int size() {
        return calls.size();
    }
}
