// Monkey runs: three seeds of random play through `pellowin --headless`, each
// checked for a clean exit, no sanitizer report and every trace and store invariant.
//
// Length: 30 minutes of engine time per seed in a plain build; the sanitizer build
// runs 15 minutes per seed so that CI stays short (PELLOWIN_MONKEY_SECONDS overrides
// either, for longer runs by hand).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include <gtest/gtest.h>

#include "HeadlessRun.h"
#include "desktop/Script.h"
#include "tools/monkey/MonkeyScript.h"
#include "tools/tracecheck/StoreCheck.h"
#include "tools/tracecheck/TraceCheck.h"

namespace pellowin::reliability {
namespace {

namespace fs = std::filesystem;

// The environment variable is looked at first, so it wins in both kinds of build. The value is in
// seconds of engine time, not of wall-clock time.
double monkeyEngineSeconds() {
    if (const char* env = std::getenv("PELLOWIN_MONKEY_SECONDS")) return std::atof(env);
#ifdef PELLOWIN_RELIABILITY_SANITIZED
    return 900;
#else
    return 1800;
#endif
}

// Generates from equal options twice and compares the whole text, so any hidden state in the
// generator would show up as a difference.
TEST(MonkeyScript, SameSeedSameScriptOtherSeedOther) {
    monkey::MonkeyOptions a;
    a.seed = 11;
    a.engineSeconds = 120;
    monkey::MonkeyOptions b = a;
    b.seed = 12;
    const monkey::MonkeyScript first = monkey::generateMonkeyScript(a);
    EXPECT_EQ(first.text, monkey::generateMonkeyScript(a).text);
    EXPECT_NE(first.text, monkey::generateMonkeyScript(b).text);
    EXPECT_GE(first.runnerSeconds, 120.0);
    // runnerSeconds includes the time spent paused, which engineSeconds does not. For 120 engine
    // seconds, a script of 150 with 30 paused passes, while one of 150 with 10 paused leaves 140
    // and fails.
    EXPECT_NEAR(first.runnerSeconds - first.pausedSeconds, 120.0, 10.0);
}

TEST(MonkeyScript, ParsesAndMixesEveryKindOfInput) {
    monkey::MonkeyOptions o;
    o.seed = 5;
    o.engineSeconds = 600;
    const monkey::MonkeyScript script = monkey::generateMonkeyScript(o);
    const desktop::ScriptParseResult parsed = desktop::parseScript(script.text);
    ASSERT_TRUE(parsed.ok) << parsed.error;
    std::map<desktop::ScriptOp, int> seen;
    for (const auto& c : parsed.commands) {
        // The map creates a missing count as 0, so an operation that never occurs shows up as 0 in
        // the checks after the loop.
        seen[c.op] += 1;
        if (c.op == desktop::ScriptOp::Tap) {
            EXPECT_GE(c.x, 0.0f);
            EXPECT_LT(c.y, 72.0f) << "taps stay on the largest surface the monkey picks";
        }
    }
    for (auto op : {desktop::ScriptOp::Tap, desktop::ScriptOp::Down, desktop::ScriptOp::Move,
                    desktop::ScriptOp::Up, desktop::ScriptOp::Back, desktop::ScriptOp::Pause,
                    desktop::ScriptOp::Resume, desktop::ScriptOp::Surface, desktop::ScriptOp::Scale,
                    desktop::ScriptOp::ShareDone})
        EXPECT_GT(seen[op], 0) << desktop::scriptOpName(op);
    // A Pause without its Resume would leave the game standing still for the rest of a run, so the
    // totals must agree.
    EXPECT_EQ(seen[desktop::ScriptOp::Pause], seen[desktop::ScriptOp::Resume]);
}

class MonkeyRun : public ::testing::TestWithParam<unsigned> {};

// Generates a script from the seed, plays it in a child process, then checks what the child left:
// first its exit, then the trace, then the store against that trace.
TEST_P(MonkeyRun, HoldsEveryInvariant) {
    const std::string work = freshDirectory("pellowin-monkey");
    ASSERT_FALSE(work.empty());
    monkey::MonkeyOptions o;
    o.seed = GetParam();
    o.engineSeconds = monkeyEngineSeconds();
    const monkey::MonkeyScript script = monkey::generateMonkeyScript(o);
    const std::string scriptPath = (fs::path(work) / "monkey.txt").string();
    std::ofstream(scriptPath) << script.text;

    HeadlessRunOptions run;
    // Taken from the script, not from engineSeconds: the runner also needs time for the pauses, or
    // it would stop before the last commands.
    run.seconds = script.runnerSeconds;
    run.script = scriptPath;
    run.dataDir = (fs::path(work) / "data").string();
    run.workDir = work;
    run.seed = GetParam();
    const HeadlessRunResult result = runHeadless(run);
    // Stops the test here on a bad exit, since the trace and store of a broken run would only add
    // follow-on failures. The clean-up at the end is then skipped too, so the work directory stays
    // for inspection.
    ASSERT_EQ(result.exitCode, 0) << result.describe();
    EXPECT_FALSE(result.sanitizerReport) << result.describe();

    // Both built-in lengths, 900 and 1800 seconds, are above the limit of 600 and so ask for two
    // visits to each screen; only a shorter override lowers that to one.
    tracecheck::TraceCheckOptions check;
    check.expectedScenes = {"MainScreen", "LevelScreen", "PlayArea"};
    // Short (sanitizer) runs see each screen at least once; long ones come back.
    check.minVisits = o.engineSeconds >= 600 ? 2 : 1;
    const tracecheck::TraceReport trace = tracecheck::checkTrace(result.tracePath, check);
    for (const auto& f : trace.failures) ADD_FAILURE() << "seed " << GetParam() << ": " << f;
    // Guards against a run that exits with 0 but stopped early: for 1800 seconds the trace must
    // reach at least 1620.
    EXPECT_GE(trace.lastTime, 0.9 * o.engineSeconds) << "the engine covered the run";
    std::ifstream traceFile(result.tracePath);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string traceText((std::istreambuf_iterator<char>(traceFile)), std::istreambuf_iterator<char>());
    EXPECT_EQ(traceText.find("command(s) not reached"), std::string::npos) << "every command was played";
    // Needs the trace report from above: the skeleton loads found there are handed over for the
    // check of the store.
    const tracecheck::StoreReport store = tracecheck::checkStore(run.dataDir, trace.skeletonLoads);
    EXPECT_FALSE(store.absent);
    for (const auto& f : store.failures) ADD_FAILURE() << "seed " << GetParam() << ": " << f;
    // The directory goes only when nothing failed; otherwise its path is printed, so the script,
    // trace and data can be looked at or played again.
    if (!HasFailure()) fs::remove_all(work);
    else std::fprintf(stderr, "kept %s\n", work.c_str());
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyRun, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace pellowin::reliability
