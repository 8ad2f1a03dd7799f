package com.lumora.pellowintest;

import com.lumora.pellowin.HostCallLog;

public final class PellowinBridgeTest {
    private PellowinBridgeTest() {}

    public static void main(String[] args) throws Exception {
        try (HostSession s = HostSession.launch(args)) {
            s.seconds(6);
            s.tapView(567, 598);
            s.seconds(9);
            s.tapView(434, 468);
            s.seconds(5);
            for (var c : HostCallLog.calls()) System.out.println(c);
            for (var e : s.trace(e -> !e.ev().equals("store") && !e.ev().equals("audio"))) System.out.println(e);
        }
    }
}
