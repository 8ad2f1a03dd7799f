// Script_test.cpp — the runner's script language: what parses, and what stops a run.
#include <gtest/gtest.h>

#include <fstream>

#include "desktop/Script.h"

using pellowin::desktop::loadScript;
using pellowin::desktop::parseScript;
using pellowin::desktop::ScriptOp;
using pellowin::desktop::StoreType;

// Feeds script text to parseScript and checks the commands or the error that come back, then does
// the same for files through loadScript. A good script gives ok and a list of commands in which
// each keeps its source line; a bad one gives a message, the line it stopped at and no commands.
// The error cases are a parameter table, and the float limits are tested from both sides: just
// outside in that table, just inside in a test of their own.
TEST(Script, ParsesEveryCommandWithItsArguments) {
    auto r = parseScript(
        "# warm-up\n"
        "0.5 tap 10 20.5\n"
        "1 down 1 2\n"
        "1.25 move 3 4   # drag\n"
        "1.5 up 5 6\n"
        "2 back\n"
        "2 pause\n"
        "3 resume\n"
        "\n"
        "4 surface 800 480\n"
        "4.5 scale  -90 \n"
        "5 share-done\n"
        "6 store float Scale_Ratio 0.92\n"
        "6 store string Greeting hello world\n"
        "7 screenshot shot.png\n"
        "7 dump tree.json\n");
    ASSERT_TRUE(r.ok) << r.error;
    // A failed size check must end the test, since the lines below index up to c[13].
    ASSERT_EQ(r.commands.size(), 14u);
    const auto& c = r.commands;
    EXPECT_EQ(c[0].op, ScriptOp::Tap);
    EXPECT_DOUBLE_EQ(c[0].time, 0.5);
    EXPECT_FLOAT_EQ(c[0].x, 10);
    EXPECT_FLOAT_EQ(c[0].y, 20.5f);
    EXPECT_EQ(c[0].line, 2);
    EXPECT_EQ(c[2].op, ScriptOp::Move);
    EXPECT_FLOAT_EQ(c[2].y, 4);
    EXPECT_EQ(c[4].op, ScriptOp::Back);
    EXPECT_EQ(c[7].op, ScriptOp::Surface);
    EXPECT_EQ(c[7].width, 800);
    EXPECT_EQ(c[7].height, 480);
    EXPECT_EQ(c[7].line, 10);
    EXPECT_EQ(c[8].op, ScriptOp::Scale);
    // The blanks around the argument are dropped, and it stays text instead of becoming a number.
    EXPECT_EQ(c[8].text, "-90");
    EXPECT_EQ(c[9].op, ScriptOp::ShareDone);
    EXPECT_EQ(c[10].storeType, StoreType::Float);
    EXPECT_EQ(c[10].key, "Scale_Ratio");
    EXPECT_EQ(c[10].value, "0.92");
    // A string value runs to the end of the line, so its inner space is kept and "world" is not
    // unexpected text.
    EXPECT_EQ(c[11].value, "hello world");
    EXPECT_EQ(c[12].op, ScriptOp::Screenshot);
    EXPECT_EQ(c[12].text, "shot.png");
    EXPECT_EQ(c[13].op, ScriptOp::Dump);
    EXPECT_EQ(c[13].text, "tree.json");
}

TEST(Script, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    // The last text is a lone Windows line ending; the carriage return must count as blank, not as
    // the start of a command.
    for (const char* text : {"", "\n\n", "# nothing\n   # at all", "\r\n"}) {
        auto r = parseScript(text);
        EXPECT_TRUE(r.ok) << text;
        EXPECT_TRUE(r.commands.empty()) << text;
    }
}

struct BadLine {
    const char* script;
    int line;
    const char* reasonPart;
};
// The script on one line, so each case has its own readable name in ctest.
void PrintTo(const BadLine& c, std::ostream* os) {
    // GoogleTest finds PrintTo by its parameter type and uses it to show the case. A newline
    // becomes a bar, so "# c\n1\n" prints as "# c|1|".
    for (const char* p = c.script; *p; ++p) *os << (*p == '\n' ? '|' : *p);
}

class ScriptErrors : public testing::TestWithParam<BadLine> {};

TEST_P(ScriptErrors, StopWithTheLineNumberAndNoCommands) {
    const BadLine& bad = GetParam();
    auto r = parseScript(bad.script);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.errorLine, bad.line);
    EXPECT_TRUE(r.commands.empty());
    EXPECT_NE(r.error.find("line " + std::to_string(bad.line) + ":"), std::string::npos) << r.error;
    EXPECT_NE(r.error.find(bad.reasonPart), std::string::npos) << r.error;
}

// The numeric rows sit just past what the type holds: 99999999999 is above the 32-bit maximum of
// 2147483647, -3.5e38 is beyond the largest float of about 3.4028e38, and 1e-39 is below the
// smallest normal float of about 1.175e-38. A value that is no finite number is "not of its TYPE",
// while a finite one that does not fit is "out of range".
INSTANTIATE_TEST_SUITE_P(
    Table, ScriptErrors,
    testing::Values(BadLine{"1 tap 1 2\n2 jump 3 4\n", 2, "unknown command 'jump'"},
                    BadLine{"abc tap 1 2\n", 1, "not a time"},
                    BadLine{"-1 back\n", 1, "not a time"}, BadLine{"nan back\n", 1, "not a time"},
                    BadLine{"# c\n1\n", 2, "missing command"}, BadLine{"1 tap 1\n", 1, "needs X Y"},
                    BadLine{"1 tap 1 y\n", 1, "needs X Y"},
                    BadLine{"1 tap 1 2 3\n", 1, "unexpected text"},
                    BadLine{"1 back now\n", 1, "unexpected text"},
                    BadLine{"\n\n1 surface 0 480\n", 3, "surface needs W H"},
                    BadLine{"1 surface 800.5 480\n", 1, "surface needs W H"},
                    BadLine{"1 scale\n", 1, "scale needs a TEXT"},
                    BadLine{"1 screenshot\n", 1, "needs a FILE"},
                    BadLine{"1 dump a.json b.json\n", 1, "unexpected text"},
                    BadLine{"1 store double K 1\n", 1, "TYPE bool"},
                    BadLine{"1 store int K\n", 1, "TYPE KEY VALUE"},
                    BadLine{"1 store int K 1.5\n", 1, "not of its TYPE"},
                    BadLine{"1 store int K 99999999999\n", 1, "not of its TYPE"},
                    BadLine{"1 store bool K yes\n", 1, "not of its TYPE"},
                    BadLine{"1 store float K x\n", 1, "not of its TYPE"},
                    BadLine{"1 store float K nan\n", 1, "not of its TYPE"},
                    BadLine{"1 store float K -inf\n", 1, "not of its TYPE"},
                    BadLine{"1 store float K 1e300\n", 1, "float value '1e300' is out of range"},
                    BadLine{"1 store float K -3.5e38\n", 1, "out of range"},
                    BadLine{"1 store float K 1e-50\n", 1, "float value '1e-50' is out of range"},
                    BadLine{"1 store float K 1e-39\n", 1, "out of range"}));

// The edges of what a stored float holds, and zero, are taken as written.
TEST(Script, StoreFloatTakesEveryValueAFloatHolds) {
    for (const char* value : {"0", "-0", "3.4e38", "-3.4e38", "1.2e-38", "-1.2e-38", "0.92"}) {
        auto r = parseScript(std::string("1 store float K ") + value + "\n");
        ASSERT_TRUE(r.ok) << value << ": " << r.error;
        ASSERT_EQ(r.commands.size(), 1u);
        // The value keeps its spelling, so "-0" and "3.4e38" come back character for character and
        // not reformatted.
        EXPECT_EQ(r.commands[0].value, value);
    }
}

// The README's example script is shipped and stays valid (ShippedTour runs it).
TEST(Script, TheShippedTourParses) {
    auto r = loadScript(std::string(PELLOWIN_SOURCE_DIR) + "/docs/tour.txt");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_GE(r.commands.size(), 8u);
}

TEST(Script, LoadReadsAFileAndReportsAMissingOne) {
    std::string path = testing::TempDir() + "/script_test_ok.txt";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before loadScript opens it.
    std::ofstream(path) << "0 back\n0.25 tap 1 1\n";
    auto r = loadScript(path);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.commands.size(), 2u);

    auto missing = loadScript(testing::TempDir() + "/no_such_script.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.errorLine, 0);
    EXPECT_NE(missing.error.find("cannot read"), std::string::npos);
}
