// pictureedges_test.cpp — the pictures that stand free on the screen (clouds, the
// main screen's bird and bee, the buttons) lie wholly inside their canvas: every
// pixel of the outermost rows and columns is transparent, so no shape is cut flat.
#include <gtest/gtest.h>

#include "engine/render/PngDecoder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct Picture {
    std::string name;
    int width, height;  // the size the game relies on
};

const Picture kFreeStanding[] = {
    {"main_skyCloud.png", 260, 140}, {"img_Cloud.png", 260, 140}, {"main_Bird.png", 100, 70},
    {"main_Bee.png", 110, 90},       {"main_Play.png", 162, 162},  {"Setting_4_1.png", 100, 100},
    {"ls_home.png", 110, 110},
};

// The largest alpha found on the picture's border, or -1 when it cannot be read.
int borderAlpha(const fs::path& file, int& width, int& height) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<uint8_t> rgba;
    if (!engine::PngDecoder::decode(bytes.data(), bytes.size(), width, height, rgba)) return -1;
    int most = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (y != 0 && y != height - 1 && x != 0 && x != width - 1) continue;
            most = std::max<int>(most, rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]);
        }
    }
    return most;
}

TEST(PictureEdges, FreeStandingPicturesAreNotCutByTheirCanvas) {
    const fs::path pack = PELLOWIN_ASSET_DIR;
    if (!fs::exists(pack / ".assetgen-manifest.json")) GTEST_SKIP() << "no generated pack";
    for (const Picture& p : kFreeStanding) {
        SCOPED_TRACE(p.name);
        int width = 0, height = 0;
        EXPECT_EQ(borderAlpha(pack / p.name, width, height), 0);
        EXPECT_EQ(width, p.width);
        EXPECT_EQ(height, p.height);
    }
}

}  // namespace
