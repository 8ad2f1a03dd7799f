package com.lumora.pellowintest;

import com.lumora.pellowin.HostCallLog;
import java.util.List;

/** Checks shared by the host tests: what Java received against what the library traced. */
final class HostCallChecks {
    static final String MAIN_CLASS = "com/lumora/pellowin/pellowin";
    static final String BRIDGE_CLASS = "com/lumora/pellowin/PellowinBridge";

    private HostCallChecks() {}

    /** "method(arg)@frame" for each call Java received, in order. */
    static String received(List<HostCallLog.Call> calls) {
        return String.join(" ", calls.stream().map(HostCallLog.Call::toString).toList());
    }

    /**
     * "method(arg)@frame" for each traced call towards the host's own classes whose
     * method Java provides ({@code provided}), in order.
     */
    static String traced(HostSession session, java.util.function.Predicate<String> provided) {
        return String.join(" ", session.trace(e -> e.ev().equals("host")
                        && (MAIN_CLASS.equals(e.get("class")) || BRIDGE_CLASS.equals(e.get("class")))
                        && provided.test(e.get("method")))
                .stream()
                .map(e -> e.get("method") + (e.get("arg") == null ? "" : "(" + e.get("arg") + ")") + "@" + e.frame())
                .toList());
    }

    /** Every call reached Java in the frame the trace says it was made, in the same order. */
    static void javaSawWhatWasTraced(Checks checks, HostSession session, java.util.function.Predicate<String> provided) {
        String java = received(HostCallLog.calls());
        String trace = traced(session, provided);
        checks.check("host calls reach Java in trace order, in their frames", java.equals(trace),
                "java [" + java + "] trace [" + trace + "]");
        boolean timesMatch = HostCallLog.calls().stream()
                .allMatch(c -> Math.abs(c.time() - c.frame() * HostSession.STEP) < 1e-6);
        checks.check("host calls carry the engine time of their frame", timesMatch, HostCallLog.calls());
    }
}
