// PngDecoder_test.cpp — the fast PNG path against pixels made without any decoder,
// what it hands to the general loader, damaged files, and the asset pack.
//
// Fixtures: tests/fixtures/png, written by make_fixtures.py (each NAME.png beside
// NAME.rgba, the RGBA it must give; every row filter appears in every picture).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/Texture.h"

namespace {

using engine::PngDecoder;
using engine::Ref;
using engine::Texture;

constexpr int kWidth = 13, kHeight = 11;   // every fixture's size

std::vector<uint8_t> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<uint8_t> fixture(const std::string& name) {
    std::vector<uint8_t> bytes = readFile(std::string(PELLOWIN_FIXTURE_DIR) + "/png/" + name);
    EXPECT_FALSE(bytes.empty()) << "missing fixture " << name;
    return bytes;
}

class PngTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override { engine::setLogToStderr(false); }
};

// --- layouts the fast path decodes -------------------------------------------------

class HandledLayout : public PngTest {};

TEST_P(HandledLayout, DecodesToTheExpectedRgba) {
    const std::string name = GetParam();
    const std::vector<uint8_t> bytes = fixture(name + ".png");
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(PngDecoder::decode(bytes.data(), bytes.size(), width, height, rgba));
    EXPECT_EQ(width, kWidth);
    EXPECT_EQ(height, kHeight);
    EXPECT_EQ(rgba, fixture(name + ".rgba"));
}

TEST_P(HandledLayout, TextureGivesTheSamePixels) {
    const std::string name = GetParam();
    Ref<Texture> texture = Texture::fromEncoded(fixture(name + ".png"), name);
    ASSERT_EQ(texture->width(), kWidth);
    EXPECT_EQ(texture->pixels(), fixture(name + ".rgba"));
}

INSTANTIATE_TEST_SUITE_P(Png, HandledLayout,
                         ::testing::Values("rgba", "rgb", "grey", "grey_alpha", "palette",
                                           "palette_alpha"));

// --- layouts left to the general loader --------------------------------------------

struct Declined {
    const char* file;
    const char* expected;   // the .rgba the general loader must give
};
void PrintTo(const Declined& c, std::ostream* os) { *os << c.file; }

class DeclinedLayout : public ::testing::TestWithParam<Declined> {};

TEST_P(DeclinedLayout, FastPathDeclinesAndTheTextureIsStillRead) {
    engine::setLogToStderr(false);
    const std::vector<uint8_t> bytes = fixture(GetParam().file);
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(PngDecoder::decode(bytes.data(), bytes.size(), width, height, rgba));
    EXPECT_TRUE(rgba.empty());
    Ref<Texture> texture = Texture::fromEncoded(bytes, GetParam().file);
    ASSERT_EQ(texture->width(), kWidth);
    EXPECT_EQ(texture->pixels(), fixture(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Png, DeclinedLayout,
                         ::testing::Values(Declined{"rgba16.png", "rgba.rgba"},
                                           Declined{"rgb_key.png", "rgb_key.rgba"}));

// --- damaged files ----------------------------------------------------------------

class DamagedFile : public PngTest {};

TEST_P(DamagedFile, DeclinedAndTheTextureIsEmpty) {
    const std::vector<uint8_t> bytes = fixture(GetParam());
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(PngDecoder::decode(bytes.data(), bytes.size(), width, height, rgba));
    EXPECT_EQ(width, 0);
    EXPECT_TRUE(Texture::fromEncoded(bytes, GetParam())->empty());
}

INSTANTIATE_TEST_SUITE_P(Png, DamagedFile,
                         ::testing::Values("bad_crc.png", "truncated.png", "bad_filter.png",
                                           "too_little_data.png"));

TEST(PngDecoderTest, EveryPrefixOfAGoodFileIsDeclinedWithoutReadingPastIt) {
    const std::vector<uint8_t> bytes = fixture("rgba.png");
    for (size_t size = 0; size < bytes.size(); ++size) {
        // A copy of exactly `size` bytes, so a read past the end is a sanitizer report.
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(size));
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        EXPECT_FALSE(PngDecoder::decode(prefix.data(), prefix.size(), width, height, rgba))
            << size << " bytes";
    }
}

TEST(PngDecoderTest, SignatureCheck) {
    const std::vector<uint8_t> png = fixture("rgb.png");
    const std::vector<uint8_t> text = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0};
    EXPECT_TRUE(PngDecoder::isPng(png.data(), png.size()));
    EXPECT_FALSE(PngDecoder::isPng(text.data(), text.size()));
    EXPECT_FALSE(PngDecoder::isPng(png.data(), 7));
}

// --- the asset pack -----------------------------------------------------------------

// Every picture of the generated pack takes the fast path: a pack change that
// silently moved pictures to the slow loader would cost every play-scene build.
TEST(PngDecoderTest, EveryPackPictureTakesTheFastPath) {
    namespace fs = std::filesystem;
    const fs::path pack(PELLOWIN_ASSET_DIR);
    if (!fs::is_directory(pack)) GTEST_SKIP() << "no asset pack at " << pack;
    int pictures = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(pack)) {
        if (entry.path().extension() != ".png") continue;
        const std::vector<uint8_t> bytes = readFile(entry.path().string());
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        EXPECT_TRUE(PngDecoder::decode(bytes.data(), bytes.size(), width, height, rgba))
            << entry.path().filename();
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}

}  // namespace
