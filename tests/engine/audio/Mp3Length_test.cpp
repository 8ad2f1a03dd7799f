// Mp3Length_test.cpp — the length read off the frame headers, against files made at
// test time with known lengths (skipped when sox or lame is missing).
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Mp3Length.h"

namespace {

namespace fs = std::filesystem;

struct Made {
    const char* name;
    double seconds;
    const char* soxRate;
    const char* lameOptions;  // bit rate, MPEG version by sample rate, tags
};
void PrintTo(const Made& c, std::ostream* os) { *os << c.name; }

class Mp3Length : public ::testing::TestWithParam<Made> {
protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("pellowin-mp3length-" + std::to_string(getpid()));
        fs::create_directories(dir_);
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    // The file, or empty when the tools are missing.
    static std::string make(const Made& c) {
        const std::string wav = (dir_ / (std::string(c.name) + ".wav")).string();
        const std::string mp3 = (dir_ / (std::string(c.name) + ".mp3")).string();
        const std::string cmd = "sox -q -n -r " + std::string(c.soxRate) + " -c 1 '" + wav +
                                "' synth " + std::to_string(c.seconds) +
                                " sine 440 2>/dev/null && lame --quiet " + c.lameOptions + " '" +
                                wav + "' '" + mp3 + "' 2>/dev/null";
        return std::system(cmd.c_str()) == 0 && fs::exists(mp3) ? mp3 : "";
    }
    static inline fs::path dir_;
};

TEST_P(Mp3Length, IsReadOffTheFrameHeaders) {
    const std::string file = make(GetParam());
    if (file.empty()) GTEST_SKIP() << "sox or lame missing";
    const std::optional<double> seconds = engine::mp3FileSeconds(file.c_str(), 1e9);
    ASSERT_TRUE(seconds.has_value());
    // The encoder pads the start and the end with part of a frame and adds a tag
    // frame: up to three frames more (72 ms each at 8 kHz).
    EXPECT_NEAR(*seconds, GetParam().seconds, 0.22);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Mp3Length,
    ::testing::Values(Made{"mpeg1", 2.0, "44100", "-b 128"}, Made{"mpeg2", 3.0, "22050", "-b 32"},
                      Made{"mpeg25", 1.5, "8000", "-b 8"}, Made{"variable", 2.5, "44100", "-V 5"},
                      Made{"id3Tagged", 1.0, "44100", "-b 64 --id3v2-only --tt Title"}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Mp3Length, StopsCountingPastTheBound) {
    const std::string file = make({"long", 60.0, "8000", "-b 8"});
    if (file.empty()) GTEST_SKIP() << "sox or lame missing";
    const std::optional<double> seconds = engine::mp3FileSeconds(file.c_str(), 30.0);
    ASSERT_TRUE(seconds.has_value());
    EXPECT_GT(*seconds, 30.0);
    EXPECT_LT(*seconds, 30.5);
}

TEST_F(Mp3Length, NothingWithoutMpegFrames) {
    const fs::path text = dir_ / "text.mp3";
    std::ofstream(text) << std::string(100000, 'x');
    EXPECT_FALSE(engine::mp3FileSeconds(text.string().c_str(), 30.0).has_value());
    EXPECT_FALSE(engine::mp3FileSeconds((dir_ / "absent.mp3").string().c_str(), 30.0).has_value());
}

}  // namespace
