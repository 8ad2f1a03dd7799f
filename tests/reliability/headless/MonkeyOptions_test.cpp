// MonkeyOptions_test.cpp — the monkey's command line: a value it cannot use is refused
// with its reason (exit 2) before any script is written, never run for ever or
// taken as an empty run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

// One command line with the exit status and output it must give. The args go into the command as
// they stand, so they may hold several options.
struct MonkeyArgs {
    const char* args;
    int status;
    const char* says;  // part of what it prints
};
// GoogleTest finds this by argument-dependent lookup and prints the arguments when a case fails,
// not the raw bytes of the struct.
void PrintTo(const MonkeyArgs& c, std::ostream* os) { *os << c.args; }

class MonkeyCommandLine : public testing::TestWithParam<MonkeyArgs> {};

TEST_P(MonkeyCommandLine, RefusesWhatItCannotRunAndRunsTheRest) {
    const MonkeyArgs& c = GetParam();
    std::error_code ec;
    // The process id keeps test processes that run side by side from sharing one output file.
    const fs::path out =
        fs::temp_directory_path(ec) / ("monkey-args-" + std::to_string(::getpid()) + ".txt");
    // A file left under the same name by an earlier process would make a refused run look as if it
    // had written a script. Removing a file that is not there is no error.
    fs::remove(out, ec);
    const testsupport::ToolRun r = testsupport::runTool(std::string(MONKEY_EXECUTABLE) + " " +
                                                        c.args + " --out " + out.string());
    EXPECT_EQ(r.status, c.status) << r.output;
    EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    // Checks both ways: status 0 must leave a script, and any other expected status must leave
    // none.
    EXPECT_EQ(fs::exists(out, ec), c.status == 0) << "a refused run writes no script";
    fs::remove(out, ec);
}

// The last row is the accepted one, and its "." asks only for a full stop somewhere in the output.
// Rows are named by index, Case0 to Case9, because test names may not hold the spaces and dashes
// of the arguments.
INSTANTIATE_TEST_SUITE_P(
    Table, MonkeyCommandLine,
    testing::Values(MonkeyArgs{"--engine-seconds 1e12", 2,
                               "--engine-seconds needs a number above 0"},
                    MonkeyArgs{"--engine-seconds nan", 2, "not 'nan'"},
                    MonkeyArgs{"--engine-seconds inf", 2, "--engine-seconds needs"},
                    MonkeyArgs{"--engine-seconds 0", 2, "--engine-seconds needs"},
                    MonkeyArgs{"--engine-seconds 60s", 2, "not '60s'"},
                    MonkeyArgs{"--seed -3", 2, "--seed needs a whole number"},
                    MonkeyArgs{"--surface 100000x64", 2, "--surface needs WxH"},
                    MonkeyArgs{"--surface 114x64junk", 2, "--surface needs WxH"},
                    MonkeyArgs{"--frobnicate", 2, "usage: monkey"},
                    MonkeyArgs{"--seed 7 --engine-seconds 20 --surface 114x64", 0, "."}),
    [](const testing::TestParamInfo<MonkeyArgs>& p) { return "Case" + std::to_string(p.index); });

}  // namespace
