package com.lumora.pellowintest;

import java.util.ArrayList;
import java.util.List;

/** Named checks of one JVM test; finish() prints the tally and exits 0 only when all held. */
final class Checks {
    private final String suite;
    private final List<String> failures = new ArrayList<>();
    private int passed;

    Checks(String suite) {
        this.suite = suite;
    }

    boolean check(String name, boolean holds) {
        return check(name, holds, "");
    }

    /** {@code detail} is printed with a failure: what was seen instead. */
    boolean check(String name, boolean holds, Object detail) {
        if (holds) {
            passed++;
        } else {
            failures.add(name + (detail.toString().isEmpty() ? "" : " — saw " + detail));
        }
        return holds;
    }

    void finish() {
        System.out.println(suite + ": " + passed + " passed, " + failures.size() + " failed");
        for (String f : failures) System.out.println("FAILED: " + f);
        System.out.flush();
        System.exit(failures.isEmpty() ? 0 : 1);
    }
}
