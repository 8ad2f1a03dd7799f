// skeletonboxes_test.cpp — every skeleton the generator writes records the box the
// runtime computes for its setup pose (what is drawn), so an artist comparing the
// file with `skeletonview --bounds` sees the same numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"

namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The file keeps two decimals of each number: x and width are rounded apart.
constexpr float kRounding = 0.011f;

}  // namespace

TEST(SkeletonBoxes, EveryGeneratedSkeletonRecordsTheBoxTheRuntimeComputes) {
    const fs::path pack = PELLOWIN_ASSET_DIR;
    if (!fs::exists(pack / ".assetgen-manifest.json")) GTEST_SKIP() << "no generated pack";
    const fs::path overrides = fs::path(PELLOWIN_SOURCE_DIR) / "assets/override";
    int checked = 0, overridden = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(pack)) {
        const fs::path json = entry.path();
        const fs::path atlasFile = fs::path(json).replace_extension(".atlas");
        if (json.extension() != ".json" || !fs::exists(atlasFile)) continue;
        const std::string name = json.filename().string();
        if (fs::exists(overrides / name)) {  // an artist's file records the editor's box
            ++overridden;
            continue;
        }
        SCOPED_TRACE(name);
        std::string error;
        auto atlas = engine::SkeletonAtlas::parse(readText(atlasFile), atlasFile.string(), "",
                                                  nullptr, nullptr, error);
        ASSERT_TRUE(atlas) << error;
        engine::SkeletonJson reader(atlas, 1.0f);
        std::unique_ptr<engine::SkeletonData> data = reader.read(readText(json), name);
        ASSERT_TRUE(data) << reader.error();
        const float x = data->x, y = data->y, width = data->width, height = data->height;
        engine::Ref<engine::SkeletonNode> node =
            engine::SkeletonNode::createWithData(std::move(data), name);
        const engine::Rect box = node->boundingBox();
        EXPECT_NEAR(box.origin.x, x, kRounding);
        EXPECT_NEAR(box.origin.y, y, kRounding);
        EXPECT_NEAR(box.size.width, width, kRounding);
        EXPECT_NEAR(box.size.height, height, kRounding);
        ++checked;
    }
    // 5 main-screen characters, 26 letter characters and 104 word pictures.
    EXPECT_EQ(checked + overridden, 135);
    EXPECT_GT(checked, 0);
}
