package com.lumora.pellowintest;

import com.lumora.pellowin.HostCallLog;
import com.lumora.pellowin.PellowinDiagnostics;

/**
 * libpellowin against a host without "showMore": each such call is traced, logged
 * once and skipped, and the game goes on to the letter map.
 *
 * <p>Usage: LeanHostTest LIBRARY [ASSET_DIR]. Exit status 0 when every check holds.
 */
public final class LeanHostTest {
    private static final Checks checks = new Checks("pellowin-lean-host");
    // The play button in view pixels of the 1136 x 640 surface.
    private static final float PLAY_X = 567;
    private static final float PLAY_Y = 598;

    private LeanHostTest() {}

    public static void main(String[] args) throws Exception {
        try (HostSession session = HostSession.launch(args)) {
            checks.check("the main screen builds", session.untilScene("MainScreen", 3.0));
            session.seconds(3.2);   // its intro ends and the button was asked for
            checks.check("the main screen asked for the button",
                    session.trace(e -> e.isHost("showMore")).size() == 1);
            checks.check("the main screen goes on to the popup state", HostCallLog.calls().stream()
                    .anyMatch(c -> c.method().equals("mainScreenTrue")));

            session.tapView(PLAY_X, PLAY_Y);
            checks.check("the play button still leads to the letter map", session.untilScene("LevelScreen", 3.0),
                    PellowinDiagnostics.runningScene());
            session.seconds(2.0);   // the map asks for the button 1.5 s after its build

            long asked = session.trace(e -> e.isHost("showMore")).size();
            long logged = session.trace(e -> e.isLogContaining("showMore")).size();
            checks.check("both screens asked for the button", asked == 2, asked);
            checks.check("each missing call gives one log line", logged == asked, logged);
            checks.check("Java never saw showMore",
                    HostCallLog.calls().stream().noneMatch(c -> c.method().equals("showMore")));
            HostCallChecks.javaSawWhatWasTraced(checks, session, m -> !m.equals("showMore"));
        }
        checks.finish();
    }
}
