// The checker itself: each invariant fails on a trace or store that breaks it.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "engine/store/SqliteSettings.h"
#include "tools/tracecheck/StoreCheck.h"
#include "tools/tracecheck/TraceCheck.h"

namespace pellowin::tracecheck {
namespace {

namespace fs = std::filesystem;

// Feeds checkTrace short hand-written traces and checkStore small settings stores, and checks what
// their reports say. Trace text goes through checkText, which puts it in a file in a temporary
// directory of its own; a table of broken traces drives one parameterised test. The store tests
// write a record through SqliteSettings in the fixture's directory, then hand that directory to
// checkStore. No directory is shared between tests, so they can run in any order.
std::string tempDir() {
    std::string pattern = (fs::temp_directory_path() / "pellowin-tracecheck-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

TraceReport checkText(const std::string& text, TraceCheckOptions options = {}) {
    const std::string dir = tempDir();
    const std::string path = dir + "/trace.jsonl";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before checkTrace opens it.
    std::ofstream(path) << text;
    TraceReport r = checkTrace(path, options);
    fs::remove_all(dir);
    return r;
}

// A well-formed first line with input on, at t 0.017 and frame 1. Cases append their fault to it:
// t 0.0 on frame 2 goes back in time only, and t 0.5 on frame 0 goes back in frame only.
const std::string kOn = R"({"t":0.017,"frame":1,"ev":"input-state","layer":"L","touch":true,"key":true,"menu":false})";

struct BadTrace {
    const char* name;
    std::string text;
    const char* failureContains;
};
void PrintTo(const BadTrace& c, std::ostream* os) { *os << c.name; }

class TraceInvariant : public ::testing::TestWithParam<BadTrace> {};

TEST_P(TraceInvariant, FailsOnATraceThatBreaksIt) {
    const TraceReport r = checkText(GetParam().text);
    ASSERT_FALSE(r.ok());
    bool found = false;
    for (const auto& f : r.failures) found = found || f.find(GetParam().failureContains) != std::string::npos;
    EXPECT_TRUE(found) << r.failures.front();
}

// In the two deaf cases, off at t 1 and on at 12 gives 11, and off at 1 with no later input-state
// runs to the last event at 20, giving 19. The first turns only touch off and leaves key on, and
// that already counts as off.
INSTANTIATE_TEST_SUITE_P(
    Cases, TraceInvariant,
    ::testing::Values(
        BadTrace{"not_json", kOn + "\n{\"t\":1,\n", "not a JSON object"},
        BadTrace{"no_frame", kOn + "\n{\"t\":1,\"ev\":\"log\"}\n", "no integer frame"},
        BadTrace{"time_back", kOn + "\n{\"t\":0.0,\"frame\":2,\"ev\":\"log\"}\n", "t goes back"},
        BadTrace{"frame_back", kOn + "\n{\"t\":0.5,\"frame\":0,\"ev\":\"log\"}\n",
                 "frame goes back"},
        BadTrace{"blind", "{\"t\":0,\"frame\":0,\"ev\":\"log\",\"text\":\"x\"}\n",
                 "no input-state"},
        BadTrace{
            "deaf_for_11s",
            kOn + "\n" +
                R"({"t":1,"frame":60,"ev":"input-state","layer":"L","touch":false,"key":true,"menu":false})" +
                "\n" +
                R"({"t":12,"frame":720,"ev":"input-state","layer":"L","touch":true,"key":true,"menu":false})" +
                "\n",
            "input off for 11"},
        BadTrace{
            "deaf_to_the_end",
            kOn + "\n" +
                R"({"t":1,"frame":60,"ev":"input-state","layer":"","touch":false,"key":false,"menu":false})" +
                "\n" + R"({"t":20,"frame":1200,"ev":"log","text":"x"})" + "\n",
            "input off for 19"}),
    [](const auto& row) { return std::string(row.param.name); });

// With menu true the stretch from t 1 to 9 counts as input on although touch and key are false, so
// the off stretch is 15 - 9 = 6 and not 14. The jump to frame 99999 shows that the length comes
// from t, not from the frame count.
TEST(TraceCheck, MenuKeepsInputOnAndPausesDoNotCount) {
    const std::string text =
        kOn + "\n" + R"({"t":1,"frame":60,"ev":"input-state","layer":"L","touch":false,"key":false,"menu":true})" +
        "\n" + R"({"t":9,"frame":540,"ev":"input-state","layer":"","touch":false,"key":false,"menu":false})" +
        "\n" + R"({"t":15,"frame":99999,"ev":"input-state","layer":"L","touch":true,"key":true,"menu":false})" + "\n";
    const TraceReport r = checkText(text);
    EXPECT_TRUE(r.ok()) << r.failures.front();
    EXPECT_DOUBLE_EQ(r.longestInputOff, 6.0);
}

TEST(TraceCheck, ScenesMustComeBack) {
    TraceCheckOptions o;
    o.expectedScenes = {"A", "B"};
    const std::string text = kOn + "\n" + R"({"t":1,"frame":2,"ev":"scene","name":"A"})" + "\n" +
                             R"({"t":2,"frame":3,"ev":"scene","name":"B"})" + "\n" +
                             R"({"t":3,"frame":4,"ev":"scene","name":"A"})" + "\n";
    const TraceReport r = checkText(text, o);
    // A runs at t 1 and again at t 3, B only at t 2, so B alone is reported.
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_NE(r.failures[0].find("scene B running 1"), std::string::npos);
}

// The launch's write starts the record; loads are taken from their log lines.
TEST(TraceCheck, CountsLoadsSinceTheLastLaunch) {
    // old.atlas and the SpineResetData write share t and frame, so only the order of the lines
    // puts that load before the launch and out of the list.
    const std::string text =
        kOn + "\n" + R"({"t":0,"frame":1,"ev":"log","text":"old.atlas Created From File "})" + "\n" +
        R"({"t":0,"frame":1,"ev":"store","op":"set","key":"SpineResetData","type":"int","value":1000})" + "\n" +
        R"({"t":2,"frame":2,"ev":"log","text":"alphaA.atlas Created From File "})" + "\n" +
        R"({"t":2,"frame":2,"ev":"log","text":"alphaB.atlas Created From File "})" + "\n";
    const TraceReport r = checkText(text);
    EXPECT_EQ(r.launches, 1);
    EXPECT_EQ(r.skeletonLoads, (std::vector<std::string>{"alphaA.atlas", "alphaB.atlas"}));
}

class StoreCheckTest : public ::testing::Test {
protected:
    void SetUp() override { dir_ = tempDir(); }
    void TearDown() override { fs::remove_all(dir_); }
    // A record of two loads, as the game writes it.
    void writeRecord(int spineIndex) {
        // Two loads take the keys 1000 and 1001 and leave SpineResetData at 1002, the next number.
        // Two counters, two names and two flags make the six rows.
        engine::SqliteSettings store(dir_);
        store.setInt("SpineIndex", spineIndex);
        store.setInt("SpineResetData", 1002);
        store.setString("1000", "alphaA.atlas");
        store.setString("1001", "alphaB.atlas");
        store.setBool("SpineDataFlag_alphaA.atlas", true);
        store.setBool("SpineDataFlag_alphaB.atlas", true);
        store.flush();
    }
    std::string dir_;
    const std::vector<std::string> loads_ = {"alphaA.atlas", "alphaB.atlas"};
};

TEST_F(StoreCheckTest, RecordMatchingTheTracePasses) {
    writeRecord(3);
    const StoreReport r = checkStore(dir_, loads_);
    EXPECT_TRUE(r.ok()) << r.failures.front();
    EXPECT_EQ(r.rows, 6);
}

TEST_F(StoreCheckTest, CounterOffByOneFails) {
    // 3 is the counter that agrees with two loads; 4 breaks that one rule and leaves the rest of
    // the record matching, hence exactly one failure.
    writeRecord(4);
    const StoreReport r = checkStore(dir_, loads_);
    ASSERT_EQ(r.failures.size(), 1u);
    EXPECT_NE(r.failures[0].find("SpineIndex"), std::string::npos);
}

TEST_F(StoreCheckTest, LoadMissingFromTheRecordFails) {
    writeRecord(3);
    EXPECT_FALSE(checkStore(dir_, std::vector<std::string>{"alphaA.atlas", "alphaB.atlas", "alphaE.atlas"}).ok());
}

TEST_F(StoreCheckTest, DamagedFileFailsAndAbsentFileIsSaid) {
    // Has to come before the write below: SetUp() makes only the directory, so there is no
    // settings.db yet. The 8192 bytes of x then give a file that exists but is no database.
    EXPECT_TRUE(checkStore(dir_, std::nullopt).absent);
    std::ofstream(dir_ + "/settings.db") << std::string(8192, 'x');
    const StoreReport r = checkStore(dir_, std::nullopt);
    EXPECT_FALSE(r.absent);
    EXPECT_FALSE(r.ok());
}

}  // namespace
}  // namespace pellowin::tracecheck
