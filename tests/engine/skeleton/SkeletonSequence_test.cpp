// Sequence attachments (frame-by-frame pictures of 4.1+ files) resolve each frame's
// region, by numbered name or by the packer's frame index.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"

using namespace engine;
using skeleton_test::atlasFromText;
using skeleton_test::readJson;

namespace {

// Three 10×10 frames side by side on a 40×10 page.
const char* kNumberedAtlas =
    "wings.png\n\tsize: 40, 10\n"
    "wing01\n\tbounds: 0, 0, 10, 10\n"
    "wing02\n\tbounds: 10, 0, 10, 10\n"
    "wing03\n\tbounds: 20, 0, 10, 10\n";
const char* kIndexedAtlas =
    "wings.png\n\tsize: 40, 10\n"
    "wing\n\tbounds: 0, 0, 10, 10\n\tindex: 1\n"
    "wing\n\tbounds: 10, 0, 10, 10\n\tindex: 2\n"
    "wing\n\tbounds: 20, 0, 10, 10\n\tindex: 3\n";

std::string wingDocument(const char* sequence) {
    return std::string(R"({"skeleton":{"spine":"4.1.17"},"bones":[{"name":"root"}],
        "slots":[{"name":"s","bone":"root","attachment":"wing"}],
        "skins":[{"name":"default","attachments":{"s":{"wing":{"width":10,"height":10,"sequence":)") +
           sequence + "}}}}]}";
}

}  // namespace

TEST(SkeletonSequence, EveryFrameFindsItsRegionAndTheSetupFrameIsShown) {
    for (const char* atlasText : {kNumberedAtlas, kIndexedAtlas}) {
        SCOPED_TRACE(atlasText);
        auto atlas = atlasFromText(atlasText);
        ASSERT_TRUE(atlas);
        std::string error;
        auto data = readJson(wingDocument(R"({"count":3,"digits":2,"setup":1})"), &error, 1, atlas);
        ASSERT_TRUE(data) << error;
        const SkeletonAttachment* wing = data->defaultSkin()->find(0, "wing");
        ASSERT_TRUE(wing);
        ASSERT_EQ(wing->frames.size(), 3u);
        // Frame i's left edge is at u = 10·i / 40; the setup frame (1) is what plain
        // drawing uses: its bottom-left corner's u.
        for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(wing->frames[size_t(i)].cornerUVs[0], 0.25f * float(i));
        EXPECT_FLOAT_EQ(wing->cornerUVs[0], 0.25f);
    }
}

TEST(SkeletonSequence, AMissingFrameNamesTheRegionItLookedFor) {
    auto atlas = atlasFromText(kNumberedAtlas);
    std::string error;
    EXPECT_FALSE(readJson(wingDocument(R"({"count":4,"digits":2})"), &error, 1, atlas));
    EXPECT_EQ(error, "test.json: region 'wing04' not found in the atlas (at skins[0].s.wing.sequence)");
}
