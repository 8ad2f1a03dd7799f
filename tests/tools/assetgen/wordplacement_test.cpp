// wordplacement_test.cpp — every generated word picture, loaded at the game's scale
// and placed at its rest point, lies in the free part of the play screen: right of
// the letter character's hand, left of the next-word arrow, above the letter strip
// and below the caption. Reads the skeleton boxes of the generated pack and the
// play facts (scale, rest point, mirroring) the generator worked from.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/PngDecoder.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr double kHalfSum = (568.0 / 1024.0 + 320.0 / 768.0) * 0.5;

// The free area in points (origin bottom left of the 568 x 320 screen).
constexpr double kHandRight = 216.0;   // the letter character's right hand
constexpr double kArrowLeft = 516.0;   // the next-word arrow
constexpr double kStripTop = 56.0;     // the letter strip
constexpr double kCaptionBottom = 280.0;

struct Box {
    double left, bottom, right, top;
};

json readJson(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in, nullptr, false);
}

// The skeleton's box on screen: origin at the rest point, scaled by the load scale,
// and mirrored (node scale -wordScale, wordScale) for the mirrored pictures.
Box placed(const json& skeleton, double restX, double restY, double wordScale, bool mirrored) {
    const double load = wordScale * kHalfSum;
    const double nodeX = mirrored ? -wordScale : 1.0, nodeY = mirrored ? wordScale : 1.0;
    const double x = skeleton["x"], y = skeleton["y"], w = skeleton["width"], h = skeleton["height"];
    const double a = x * load * nodeX, b = (x + w) * load * nodeX;
    const double px = restX * 568.0 / 1024.0, py = restY * 320.0 / 768.0;
    return {px + std::min(a, b), py + y * load * nodeY, px + std::max(a, b), py + (y + h) * load * nodeY};
}

TEST(WordPlacement, EveryPictureRestsInTheFreeArea) {
    const fs::path pack = PELLOWIN_ASSET_DIR;
    if (!fs::exists(pack / ".assetgen-manifest.json")) GTEST_SKIP() << "no generated pack";
    const json content = readJson(fs::path(PELLOWIN_SOURCE_DIR) / "tools/assetgen/content.json");
    const json list = readJson(fs::path(PELLOWIN_SOURCE_DIR) / "tools/assetlist.json");
    ASSERT_FALSE(content.is_discarded());
    ASSERT_FALSE(list.is_discarded());
    const auto& mirroredWords = content["mirrored"];
    int checked = 0;
    for (int l = 0; l < 26; ++l) {
        for (int w = 0; w < 4; ++w) {
            const std::string word = list["words"][l][w];
            SCOPED_TRACE(word);
            const json skel = readJson(pack / (word + ".json"));
            ASSERT_FALSE(skel.is_discarded());
            const bool mirrored = std::find(mirroredWords.begin(), mirroredWords.end(), word) != mirroredWords.end();
            const Box box = placed(skel["skeleton"], content["wordPointX"][l][w], content["wordPointY"][l][w],
                                   content["wordScale"][l][w], mirrored);
            EXPECT_GE(box.left, kHandRight);
            EXPECT_LE(box.right, kArrowLeft);
            EXPECT_GE(box.bottom, kStripTop);
            EXPECT_LE(box.top, kCaptionBottom);
            ++checked;
        }
    }
    EXPECT_EQ(checked, 104);
}

// A room's window frame (the generator's colour) behind a card reads as part of the
// picture: every room keeps its window clear of its word's card.
TEST(WordPlacement, NoRoomWindowFrameBehindTheCard) {
    const fs::path pack = PELLOWIN_ASSET_DIR;
    if (!fs::exists(pack / ".assetgen-manifest.json")) GTEST_SKIP() << "no generated pack";
    const json content = readJson(fs::path(PELLOWIN_SOURCE_DIR) / "tools/assetgen/content.json");
    const json list = readJson(fs::path(PELLOWIN_SOURCE_DIR) / "tools/assetlist.json");
    const auto& rooms = content["theme"]["room"];
    const auto& mirroredWords = content["mirrored"];
    int checked = 0, withWindow = 0;
    for (int l = 0; l < 26; ++l) {
        for (int w = 0; w < 4; ++w) {
            const std::string word = list["words"][l][w];
            if (std::find(rooms.begin(), rooms.end(), word) == rooms.end()) continue;
            SCOPED_TRACE(word);
            const json skel = readJson(pack / (word + ".json"));
            const bool mirrored =
                std::find(mirroredWords.begin(), mirroredWords.end(), word) != mirroredWords.end();
            const Box box =
                placed(skel["skeleton"], content["wordPointX"][l][w], content["wordPointY"][l][w],
                       content["wordScale"][l][w], mirrored);
            const std::string name =
                "iphnbackground_" + std::to_string(l + 1) + "_" + std::to_string(w + 1) + ".png";
            std::ifstream in(pack / name, std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
            int width = 0, height = 0;
            std::vector<uint8_t> rgba;
            ASSERT_TRUE(
                engine::PngDecoder::decode(bytes.data(), bytes.size(), width, height, rgba));
            const double sx = width / 568.0, sy = height / 320.0;
            int frame = 0, frameInCard = 0;
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x) {
                    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                    if (std::abs(p[0] - 0x8d) > 6 || std::abs(p[1] - 0x6e) > 6 ||
                        std::abs(p[2] - 0x63) > 6)
                        continue;
                    ++frame;
                    const double px = x / sx, py = 320.0 - y / sy;  // points, y up
                    if (px >= box.left && px <= box.right && py >= box.bottom && py <= box.top)
                        ++frameInCard;
                }
            }
            EXPECT_EQ(frameInCard, 0) << name << ": window frame pixels behind the card";
            withWindow += frame > 0;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
    EXPECT_GT(withWindow, checked / 2);  // the rooms keep their windows
}

}  // namespace
