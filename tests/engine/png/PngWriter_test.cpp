// PngWriter_test.cpp — a picture is only ever found whole under its name: a disk that
// fills up mid-write (a file size limit, the real EFBIG/ENOSPC path) leaves no cut
// short file, no temporary one, the previous picture as it was, and a failure.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"

namespace {

namespace fs = std::filesystem;

// Noise does not compress: the encoded picture is about as large as its pixels.
std::vector<uint8_t> noise(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    uint32_t x = 12345;
    for (uint8_t& b : rgba) {
        x = x * 1103515245u + 12345u;
        b = static_cast<uint8_t>(x >> 24);
    }
    return rgba;
}

std::vector<uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        dir = fs::temp_directory_path() / ("pellowin-pngwriter-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        fs::remove_all(dir);
        engine::setLogToStderr(true);
    }
    // Runs the write in a child whose files may not grow past `cap` bytes; the
    // child's exit status is the write's result (0 written, 1 refused).
    int writeUnderCap(const std::string& path, const std::vector<uint8_t>& rgba, int size,
                      long cap) {
        const pid_t child = fork();
        if (child == 0) {
            signal(SIGXFSZ, SIG_IGN);
            struct rlimit limit = {static_cast<rlim_t>(cap), static_cast<rlim_t>(cap)};
            setrlimit(RLIMIT_FSIZE, &limit);
            _exit(engine::PngWriter::write(path, size, size, rgba, false) ? 0 : 1);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

TEST_F(PngWriterTest, AWrittenPictureIsWholeAndNothingElseIsLeft) {
    const fs::path path = dir / "Image_Save.png";
    ASSERT_TRUE(engine::PngWriter::write(path.string(), 64, 64, noise(64, 64), false));
    const auto texture = engine::Texture::fromEncoded(readAll(path), "Image_Save.png");
    ASSERT_FALSE(texture->empty());
    EXPECT_EQ(texture->width(), 64);
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

struct FullDisk {
    const char* name;
    bool previousPicture;
};
void PrintTo(const FullDisk& c, std::ostream* os) { *os << c.name; }

class PngWriterFullDisk : public PngWriterTest, public ::testing::WithParamInterface<FullDisk> {};

TEST_P(PngWriterFullDisk, FailsAndLeavesNoCutShortPicture) {
    const fs::path path = dir / "Image_Save.png";
    std::vector<uint8_t> previous;
    if (GetParam().previousPicture) {
        ASSERT_TRUE(engine::PngWriter::write(path.string(), 8, 8, noise(8, 8), false));
        previous = readAll(path);
    }
    // 128 x 128 of noise is some 48 KiB encoded; the disk takes 4 KiB more.
    EXPECT_EQ(writeUnderCap(path.string(), noise(128, 128), 128, 4096), 1);
    EXPECT_FALSE(fs::exists(dir / "Image_Save.png.partial"));
    if (GetParam().previousPicture) {
        EXPECT_EQ(readAll(path), previous) << "the previous picture is left as it was";
    } else {
        EXPECT_FALSE(fs::exists(path)) << "no empty or cut-short picture";
    }
    // With room, the same write succeeds: the cap was the only trouble.
    EXPECT_EQ(writeUnderCap(path.string(), noise(128, 128), 128, 1 << 20), 0);
    EXPECT_FALSE(engine::Texture::fromEncoded(readAll(path), "Image_Save.png")->empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, PngWriterFullDisk,
                         ::testing::Values(FullDisk{"noPreviousPicture", false},
                                           FullDisk{"overAPreviousPicture", true}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
