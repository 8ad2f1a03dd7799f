// Sequence attachments (frame-by-frame pictures of 4.1+ files) resolve each frame's
// region, by numbered name or by the packer's frame index.
#include <gtest/gtest.h>

#include <algorithm>

#include "SkeletonTestSupport.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/SequenceTimeline.h"
#include "engine/skeleton/SkeletonPose.h"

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
// Holds the same three rectangles as kNumberedAtlas, but the regions share one name and only the
// index line tells them apart. The indexes start at 1 just as the numbered names do, so one
// sequence document has to resolve to the same frames with either atlas.
const char* kIndexedAtlas =
    "wings.png\n\tsize: 40, 10\n"
    "wing\n\tbounds: 0, 0, 10, 10\n\tindex: 1\n"
    "wing\n\tbounds: 10, 0, 10, 10\n\tindex: 2\n"
    "wing\n\tbounds: 20, 0, 10, 10\n\tindex: 3\n";

// The sequence object is spliced in as the last member of the attachment, and the closing brackets
// follow it. The very last character must stay the brace that closes the document, because two
// tests below pop it to append animations.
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
        // The setup value counts from 0 while the region names count from 1, so setup 1 means
        // wing02. Two digits pad the number to 01, 02, 03.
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
    // With no start given the numbers run from 1, so a count of 4 asks for wing04, one more than
    // the atlas has. A single missing frame fails the whole read.
    EXPECT_FALSE(readJson(wingDocument(R"({"count":4,"digits":2})"), &error, 1, atlas));
    EXPECT_EQ(error, "test.json: region 'wing04' not found in the atlas (at skins[0].s.wing.sequence)");
}

TEST(SkeletonSequence, ModesStepThroughTheFrames) {
    using Mode = SequenceTimeline::Mode;
    struct Case {
        Mode mode;
        int index;
        float elapsed;
        int frame;
    } cases[] = {
        // Four frames, one every 0.1 s.
        {Mode::Hold, 2, 5, 2},       {Mode::Once, 0, 0.25f, 2},         {Mode::Once, 0, 9, 3},
        {Mode::Loop, 0, 0.55f, 1},   {Mode::PingPong, 0, 0.45f, 2},     {Mode::PingPong, 0, 0.35f, 3},
        {Mode::OnceReverse, 0, 0.1f, 2}, {Mode::LoopReverse, 0, 0.45f, 3},
    };
    // At 0.1 s a frame, Loop at 0.55 s is on step 5, which wraps to 5 - 4 = 1. PingPong runs 0 1 2
    // 3 2 1, so step 4 is frame 2. The reverse modes count down from frame 3: OnceReverse on step
    // 1 gives 2, and LoopReverse on step 4 has wrapped back to 3. Once stays on 3 however late it
    // gets.
    for (const auto& c : cases)
        EXPECT_EQ(SequenceTimeline::frameAt(c.mode, c.index, 0.1f, c.elapsed, 4), c.frame)
            << int(c.mode) << " at " << c.elapsed;
}

TEST(SkeletonSequence, ATimelinePicksTheFrameThatIsDrawn) {
    auto atlas = atlasFromText(kNumberedAtlas);
    std::string doc = wingDocument(R"({"count":3,"digits":2})");
    doc.pop_back();   // reopen the document for its animations
    doc += R"(,"animations":{"flap":{"attachments":{"default":{"s":{"wing":{"sequence":[{"mode":"loop","delay":0.5}]}}}}}}})";
    std::string error;
    auto data = readJson(doc, &error, 1, atlas);
    ASSERT_TRUE(data) << error;
    SkeletonPose pose(*data);
    // 1.2 s is 2.4 delays after the only key, which sits at time 0 as it names no time, so two
    // whole steps have passed.
    data->findAnimation("flap")->apply(pose, 1.2f);   // frame 2 of 3
    EXPECT_EQ(pose.slots()[0].sequenceIndex, 2);
    pose.updateWorldTransform();
    pose.setSlotsToSetupPose();
    // -1 means no frame is keyed, which differs from frame 0, a valid keyed frame.
    EXPECT_EQ(pose.slots()[0].sequenceIndex, -1);
}

TEST(SkeletonSequence, TheNodeDrawsTheKeyedFrame) {
    std::string error;
    // Parsed here with a loader because atlasFromText passes none, and drawing needs a page
    // texture. The pixel buffer is 40 × 10 with four bytes each.
    auto atlas = SkeletonAtlas::parse(
        kNumberedAtlas, "wings.atlas", "",
        [](const std::string&) { return Texture::fromPixels(40, 10, std::vector<uint8_t>(40 * 10 * 4, 255)); },
        nullptr, error);
    ASSERT_TRUE(atlas) << error;
    std::string doc = wingDocument(R"({"count":3,"digits":2})");
    doc.pop_back();
    // A second key makes the animation 2 s long.
    doc += R"(,"animations":{"flap":{"attachments":{"default":{"s":{"wing":{"sequence":[{"mode":"loop","delay":0.5},)"
           R"({"time":2,"mode":"hold"}]}}}}}}})";
    auto data = readJson(doc, &error, 1, atlas);
    ASSERT_TRUE(data) << error;
    Ref<SkeletonNode> node = SkeletonNode::createWithData(std::move(data));
    node->setAnimation(0, "flap", true);
    // 1.25 s is 2.5 delays, in the middle of a step and short of the hold key at 2 s.
    node->advance(1.25f);   // frame 2: its left edge at u = 20 / 40
    RecordingRenderer renderer;
    renderer.beginFrame();
    node->draw(renderer, node->nodeToWorldTransform());
    renderer.endFrame();
    ASSERT_EQ(renderer.batches().size(), 1u);
    float minU = 1;
    // Taking the smallest u finds the left edge whatever order the vertices come in. Frames 0 and
    // 1 would give 0 and 0.25.
    for (const Vertex& v : renderer.batches()[0].vertices) minU = std::min(minU, v.u);
    EXPECT_FLOAT_EQ(minU, 0.5f);
}
