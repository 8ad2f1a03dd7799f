package com.lumora.enginetest;

import java.util.ArrayList;
import java.util.List;

/** A pretend host with the shapes of the game host's static methods; records calls. */
public final class HostDouble {
    private static final List<String> calls = new ArrayList<>();

    private HostDouble() {}

    public static HostDouble showMore() {
        record("showMore");
        return new HostDouble();
    }

    public static HostDouble hideMore() {
        record("hideMore");
        return null;
    }

    public static void call_multilang(String code) {
        record("call_multilang:" + code);
    }

    public static void boom() {
        record("boom");
        throw new IllegalStateException("host failure on purpose");
    }

    public static synchronized List<String> calls() {
        return new ArrayList<>(calls);
    }

    private static synchronized void record(String call) {
        calls.add(call + "@" + Thread.currentThread().getName());
    }
}
