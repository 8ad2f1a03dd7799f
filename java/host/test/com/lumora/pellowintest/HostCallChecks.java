package com.lumora.pellowintest;

import com.lumora.pellowin.HostCallLog;
import java.util.List;
import java.util.function.Predicate;

/** Checks shared by the host tests: what Java received against what the library traced. */
final class HostCallChecks {
    static final String MAIN_CLASS = "com/lumora/pellowin/pellowin";
    static final String BRIDGE_CLASS = "com/lumora/pellowin/PellowinBridge";

    private HostCallChecks() {}

    /** "method(arg)@frame" for each call Java received, in order. */
    static String received(List<HostCallLog.Call> calls) {
        return String.join(" ", calls.stream().map(HostCallLog.Call::toString).toList());
    }

    /** The traced calls towards the host's own classes whose method Java provides, in order. */
    static List<TraceEvent> tracedCalls(HostSession session, Predicate<String> provided) {
        return session.trace(e -> e.ev().equals("host")
                && (MAIN_CLASS.equals(e.get("class")) || BRIDGE_CLASS.equals(e.get("class")))
                && provided.test(e.get("method")));
    }

    static String traced(List<TraceEvent> events) {
        return String.join(" ", events.stream()
                .map(e -> e.get("method") + (e.get("arg") == null ? "" : "(" + e.get("arg") + ")") + "@" + e.frame())
                .toList());
    }

    /** Every call reached Java in the frame and at the time the trace gives, in the same order. */
    static void javaSawWhatWasTraced(Checks checks, HostSession session, Predicate<String> provided) {
        List<HostCallLog.Call> calls = HostCallLog.calls();
        List<TraceEvent> events = tracedCalls(session, provided);
        String java = received(calls);
        String trace = traced(events);
        checks.check("host calls reach Java in trace order, in their frames", java.equals(trace),
                "java [" + java + "] trace [" + trace + "]");
        boolean timesMatch = calls.size() == events.size();
        for (int i = 0; timesMatch && i < calls.size(); i++) {
            // The trace writes engine time with three decimals.
            timesMatch = Math.abs(calls.get(i).time() - events.get(i).t()) <= 0.0005 + 1e-9;
        }
        checks.check("host calls carry the engine time the trace gives", timesMatch, calls);
    }
}
