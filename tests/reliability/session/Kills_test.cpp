// Twenty kills at random frames of a session, each followed by a clean relaunch on
// the same data: the store must pass SQLite's integrity check after the kill, and
// the relaunch must start with the splash and leave a record that matches its trace.
//
// Each session runs in a forked child that sends itself SIGKILL at its frame, so
// the kill lands between two store writes exactly as a phone's low-memory killer
// would, and the frames are reproducible from the seed.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/store/Settings.h"
#include "support/Harness.h"
#include "tools/monkey/MonkeyRandom.h"
#include "tools/tracecheck/StoreCheck.h"

namespace pellowin::reliability {
namespace {

namespace fs = std::filesystem;

#ifdef PELLOWIN_RELIABILITY_SANITIZED
constexpr int kKills = 6;
#else
constexpr int kKills = 20;
#endif

// Main screen, play, map, a letter, the play area: every kind of scene build and
// the store writes of its skeleton loads.
void playUntilKilled(const std::string& dataDir, int killFrame) {
    test::HarnessOptions o;
    o.dataDir = dataDir;
    test::Harness h(o);
    const auto step = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            if (static_cast<int>(h.frame()) >= killFrame) raise(SIGKILL);
            h.frames(1);
        }
    };
    step(6 * 60);
    h.tapDesign(511, 50);          // play
    step(11 * 60);
    h.tapDesign(391, 206);         // letter A
    step(4 * 60);
    h.tapDesign(991, 173);         // next word
    step(1 << 20);
}

int runKilledSession(const std::string& dataDir, int killFrame) {
    const pid_t pid = fork();
    if (pid == 0) {
        playUntilKilled(dataDir, killFrame);
        _exit(3);   // not reached: the child kills itself first
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
}

TEST(Kills, EveryKillLeavesAStoreTheNextLaunchStartsCleanlyOn) {
    char pattern[] = "/tmp/pellowin-kills-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string dataDir = pattern;
    monkey::MonkeyRandom random(20);
    for (int kill = 0; kill < kKills; ++kill) {
        const int frame = random.pick(100, 25 * 60);
        ASSERT_EQ(runKilledSession(dataDir, frame), SIGKILL) << "kill " << kill << " at frame " << frame;

        const tracecheck::StoreReport afterKill = tracecheck::checkStore(dataDir, std::nullopt);
        for (const auto& f : afterKill.failures) ADD_FAILURE() << "after the kill at frame " << frame << ": " << f;

        test::HarnessOptions o;
        o.dataDir = dataDir;
        test::Harness relaunch(o);
        relaunch.advance(3.0);
        const auto scenes = relaunch.events("scene");
        ASSERT_GE(scenes.size(), 2u);
        EXPECT_EQ(scenes[0]["name"], "SplashScreen");
        EXPECT_EQ(relaunch.runningLayerClass(), "MainScreen");
        EXPECT_EQ(relaunch.store().getInt("SpineIndex", 0), 6) << "five loads after the launch's 1";
        EXPECT_EQ(relaunch.store().getInt("SpineResetData", 0), 1005);
    }
    fs::remove_all(dataDir);
}

}  // namespace
}  // namespace pellowin::reliability
