// The writable directory unusable: read-only, or full. The game must run to the
// end of a session through every screen, say so in the log, and exit cleanly.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "HeadlessRun.h"
#include "tools/tracecheck/TraceCheck.h"

namespace pellowin::reliability {
namespace {

namespace fs = std::filesystem;

// Splash → main screen → play → map → letter A → next word → home → map → back.
// Points in a 114 x 64 surface (reference × 114/1024, (768 - y) × 64/768).
constexpr const char* kTour =
    "6.0 tap 56.9 59.8\n"      // play (511, 50)
    "17.0 tap 43.5 46.8\n"     // letter A on the map (391, 206)
    "21.0 tap 110.3 49.6\n"    // next word (991, 173)
    "24.5 tap 6.7 5.4\n"       // home (60, 703)
    "34.0 back\n";

struct Case {
    const char* name;
    bool readOnly;
    long fileSizeCap;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class UnusableDirectory : public ::testing::TestWithParam<Case> {};

TEST_P(UnusableDirectory, GameRunsLogsAndExitsCleanly) {
    const Case c = GetParam();
    const std::string work = freshDirectory("pellowin-dir");
    ASSERT_FALSE(work.empty());
    const fs::path data = fs::path(work) / "data";
    fs::create_directories(data);
    std::ofstream(fs::path(work) / "tour.txt") << kTour;
    if (c.readOnly) {
        // The child drops to an unprivileged user: it may write its trace, not its data.
        fs::permissions(work, fs::perms::all);
        fs::permissions(data, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                  fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    }
    HeadlessRunOptions run;
    run.seconds = 40;
    run.script = (fs::path(work) / "tour.txt").string();
    run.dataDir = data.string();
    run.workDir = work;
    run.asNobody = c.readOnly;
    run.fileSizeCap = c.fileSizeCap;
    const HeadlessRunResult result = runHeadless(run);
    EXPECT_EQ(result.exitCode, 0) << result.describe();
    EXPECT_FALSE(result.sanitizerReport) << result.describe();

    tracecheck::TraceCheckOptions check;
    check.expectedScenes = {"MainScreen", "LevelScreen", "PlayArea"};
    check.minVisits = 1;
    const tracecheck::TraceReport trace = tracecheck::checkTrace(result.tracePath, check);
    for (const auto& f : trace.failures) ADD_FAILURE() << c.name << ": " << f;

    std::ifstream traceFile(result.tracePath);
    const std::string text((std::istreambuf_iterator<char>(traceFile)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("settings.db"), std::string::npos) << c.name << ": the store's trouble is logged";
    if (!HasFailure()) fs::remove_all(work);
    else std::fprintf(stderr, "kept %s\n", work.c_str());
}

// 1 byte: the store's first page cannot be written at all; 6 KB: it opens, then fills
// up while the session writes its load record.
INSTANTIATE_TEST_SUITE_P(Directories, UnusableDirectory,
                         ::testing::Values(Case{"read-only", true, 0},
                                           Case{"full-at-once", false, 1},
                                           Case{"full-later", false, 6 * 1024}),
                         [](const auto& row) {
                             std::string n = row.param.name;
                             for (char& ch : n)
                                 if (ch == '-') ch = '_';
                             return n;
                         });

}  // namespace
}  // namespace pellowin::reliability
