// Options_test.cpp — the `pellowin` command line.
#include <gtest/gtest.h>

#include "desktop/Options.h"

using pellowin::desktop::parseOptions;

// Passes argument lists to parseOptions and checks either the parsed options or that an error is
// reported. The result carries an options struct and an error string, and an empty error means the
// arguments were accepted, so the accepting tests check error before they read the options. They
// cover a full headless run, the window defaults and the upper limit of --seconds; a parameter
// table holds the refused lists. This case also mixes two spellings, "--trace=t.jsonl" and "--data
// /tmp/d".
TEST(Options, HeadlessRunWithEveryOption) {
    auto r = parseOptions({"--headless", "--seconds", "3.5", "--surface", "800x480",
                           "--script", "s.txt", "--trace=t.jsonl", "--data", "/tmp/d",
                           "--assets", "/a", "--seed", "42", "--analytics-endpoint",
                           "http://127.0.0.1:8/x", "--renderer", "software"});
    ASSERT_EQ(r.error, "");
    const auto& o = r.options;
    EXPECT_TRUE(o.headless);
    EXPECT_DOUBLE_EQ(o.seconds, 3.5);
    EXPECT_EQ(o.surfaceWidth, 800);
    EXPECT_EQ(o.surfaceHeight, 480);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.traceFile, "t.jsonl");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.assetDir, "/a");
    ASSERT_TRUE(o.seed.has_value());
    EXPECT_EQ(*o.seed, 42u);
    EXPECT_EQ(o.analyticsEndpoint, "http://127.0.0.1:8/x");
    EXPECT_EQ(o.renderer, pellowin::desktop::RendererChoice::Software);
}

TEST(Options, WindowModeDefaults) {
    auto r = parseOptions({});
    ASSERT_EQ(r.error, "");
    EXPECT_FALSE(r.options.headless);
    EXPECT_EQ(r.options.surfaceWidth, 1136);
    EXPECT_EQ(r.options.surfaceHeight, 640);
    // No seed is a state of its own, distinct from an explicit 0.
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_EQ(r.options.renderer, pellowin::desktop::RendererChoice::Gles);
}

TEST(Options, SecondsReachTheirLimitAndHelpScriptNeedsNothingElse) {
    // The limit is inclusive: 1e6 passes here, while 1000000.5 is refused in the table below.
    auto longest = parseOptions({"--headless", "--seconds", "1e6"});
    ASSERT_EQ(longest.error, "");
    EXPECT_DOUBLE_EQ(longest.options.seconds, 1e6);
    // --headless alone is refused, so --help-script lifts the need for --seconds.
    auto help = parseOptions({"--headless", "--help-script"});
    ASSERT_EQ(help.error, "");
    EXPECT_TRUE(help.options.helpScript);
}

class BadOptions : public testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadOptions, AreRefusedWithAReason) {
    auto r = parseOptions(GetParam());
    EXPECT_NE(r.error, "");
}

// nan has its own row because it compares false with any bound, so a check like "below 0 or above
// the limit" would let it through. Rows without --headless need no --seconds, so their error comes
// from the option they name.
INSTANTIATE_TEST_SUITE_P(
    Table, BadOptions,
    testing::Values(std::vector<std::string>{"--headless"},
                    std::vector<std::string>{"--headless", "--seconds"},
                    std::vector<std::string>{"--headless", "--seconds", "-1"},
                    std::vector<std::string>{"--headless", "--seconds", "three"},
                    std::vector<std::string>{"--headless", "--seconds", "1e300"},
                    std::vector<std::string>{"--headless", "--seconds", "1000000.5"},
                    std::vector<std::string>{"--headless", "--seconds", "inf"},
                    std::vector<std::string>{"--headless", "--seconds", "nan"},
                    std::vector<std::string>{"--surface", "800"},
                    std::vector<std::string>{"--surface", "0x480"},
                    std::vector<std::string>{"--surface", "800x480x2"},
                    std::vector<std::string>{"--seed", "-3"},
                    std::vector<std::string>{"--renderer", "vulkan"},
                    std::vector<std::string>{"--fullscreen"}));
