// The node: the three load steps, drawing, tint, blend, bounding box, bad files.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Trace.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/SkeletonPose.h"

using namespace engine;

namespace {

// Fixture for tests that read skeleton files by name. It points the asset search at the fixture
// folder and captures log lines, so that a test can check the exact messages a load or a node
// produces.
class SkeletonNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Setting the directories also starts a new asset source, so data cached under an earlier
        // one is not picked up by name.
        Paths::instance().setAssetDirs({std::string(PELLOWIN_FIXTURE_DIR) + "/skeleton"});
        setLogToStderr(false);
        Trace::instance().setCapture(true);
        // The capture belongs to a shared instance, so entries left by an earlier test are dropped
        // before this one reads the log.
        Trace::instance().clearCaptured();
    }
    // Trace and the log setting outlive the fixture, so both are put back for the tests that
    // follow.
    void TearDown() override {
        Trace::instance().setCapture(false);
        setLogToStderr(true);
    }

    // Picks the log entries out of the captured trace, oldest first. Other kinds of entry are
    // skipped, and one without an "ev" field counts as another kind.
    std::vector<std::string> logLines() const {
        std::vector<std::string> lines;
        for (const auto& e : Trace::instance().captured())
            if (e.value("ev", "") == "log") lines.push_back(e.value("text", ""));
        return lines;
    }

    // Draws the node alone in one complete frame and returns what was recorded. The batches are
    // returned by value because the renderer ends with this function.
    static std::vector<BatchRecord> drawn(SkeletonNode& node) {
        RecordingRenderer renderer;
        renderer.beginFrame();
        node.draw(renderer, node.nodeToWorldTransform());
        renderer.endFrame();
        return renderer.batches();
    }
};

}  // namespace

TEST_F(SkeletonNodeTest, LoadsInThreeStepsAndDraws) {
    auto atlas = loadSkeletonAtlas("critter.atlas");
    ASSERT_TRUE(atlas);
    ASSERT_TRUE(atlas->pages()[0].texture);
    EXPECT_EQ(atlas->pages()[0].texture->width(), 64);
    SkeletonReadResult result = readSkeletonData("critter.json", atlas, 1.0f);
    ASSERT_TRUE(result.data) << result.error;
    // The data is handed over to the node, so result.data isn't used after this point.
    Ref<SkeletonNode> node = SkeletonNode::createWithData(std::move(result.data), "critter.json");
    ASSERT_TRUE(node->hasData());
    EXPECT_STREQ(node->className(), "SkeletonNode");
    EXPECT_EQ(node->shownFile(), "critter.json");

    // Slots that share page and blend mode are merged, so a change of blend is what splits this
    // critter into two batches.
    const auto batches = drawn(*node);
    // Five normal slots share the page; the glow slot is additive.
    ASSERT_EQ(batches.size(), 2u);
    EXPECT_EQ(batches[0].blend, BlendMode::Normal);
    EXPECT_EQ(batches[1].blend, BlendMode::Additive);
    // The sum is 14 triangles: tail and head are meshes of 4 each, body and eyes take 2 each.
    EXPECT_EQ(batches[0].triangles, 4 + 2 + 4 + 2 + 2);   // tail, body, head, two eyes
    EXPECT_EQ(batches[1].triangles, 2);
    // Green is hex e0, 224, and alpha is hex 80, 128. Green arrives undimmed, so the colour is not
    // multiplied by alpha before it reaches the vertex.
    EXPECT_EQ(batches[1].vertices[0].g, 224);                // slot colour ffe08080
    EXPECT_EQ(batches[1].vertices[0].a, 128);
}

TEST_F(SkeletonNodeTest, TintAndOpacityMultiplyTheSlotColour) {
    Ref<SkeletonNode> node = SkeletonNode::create("critter.json", "critter.atlas", 1.0f);
    node->setColor({111, 116, 128});
    node->setOpacity(150);
    const auto batches = drawn(*node);
    ASSERT_EQ(batches.size(), 2u);
    // The result equals the tint and opacity themselves, so this slot adds no colour of its own.
    const Vertex& body = batches[0].vertices[0];
    EXPECT_EQ(body.r, 111);
    EXPECT_EQ(body.b, 128);
    EXPECT_EQ(body.a, 150);
    const Vertex& glow = batches[1].vertices[0];
    // Slot and node colour are multiplied as fractions of 255, and the 0.5 makes the cast round to
    // nearest: green is 116 · 224 / 255 = 101.9, so 102, and alpha is 128 · 150 / 255 = 75.3, so
    // 75.
    EXPECT_EQ(glow.g, uint8_t(116 * 224 / 255.0f / 255.0f * 255 + 0.5f));
    EXPECT_EQ(glow.a, uint8_t(128 / 255.0f * 150 / 255.0f * 255 + 0.5f));
}

TEST_F(SkeletonNodeTest, BoundingBoxFollowsThePoseInTheParentsSpace) {
    const char* doc = R"({"bones":[{"name":"r"},{"name":"arm","parent":"r"}],
        "slots":[{"name":"s","bone":"arm","attachment":"body"}],
        "skins":{"default":{"s":{"body":{"width":32,"height":32}}}},
        "animations":{"reach":{"bones":{"arm":{"translate":[{"time":0},{"time":1,"x":100}]}}}}})";
    auto atlas = skeleton_test::atlasFromText(skeleton_test::readFixture("critter.atlas"));
    std::string error;
    Ref<SkeletonNode> node = SkeletonNode::createWithData(skeleton_test::readJson(doc, &error, 1, atlas));
    ASSERT_TRUE(node->hasData()) << error;
    node->setPosition(200, 100);
    node->setAnchorPoint({0.5f, 0.5f});   // no effect: the origin is the skeleton's
    node->setScale(2);
    // The 32 × 32 picture is centred on its bone, and the node's scale of 2 makes it 64 × 64.
    // Around (200, 100) it starts at (168, 68). If the anchor point counted, the box would be
    // shifted.
    Rect box = node->boundingBox();
    EXPECT_NEAR(box.minX(), 200 - 32, 1e-3);
    EXPECT_NEAR(box.minY(), 100 - 32, 1e-3);
    EXPECT_NEAR(box.size.width, 64, 1e-3);
    EXPECT_NEAR(box.size.height, 64, 1e-3);

    node->setAnimation(0, "reach", false);
    // Thirty steps make 0.5 s, which puts the bone halfway, at x 50. The scale doubles that to 100
    // in the parent's space, so the left edge moves from 168 to 268. The tolerance is wider here
    // because the step times add up with rounding.
    for (int i = 0; i < 30; ++i) node->advance(1.0f / 60);
    box = node->boundingBox();
    EXPECT_NEAR(box.minX(), 200 - 32 + 2 * 50, 1e-2);
    EXPECT_NEAR(box.size.width, 64, 1e-3);
}

TEST_F(SkeletonNodeTest, AdvancesOnStageThroughItsTimer) {
    Ref<SkeletonNode> node = SkeletonNode::create("critter.json", "critter.atlas", 1.0f);
    // A node off stage has no timer, so it moves only when a test calls advance() itself; entering
    // the stage is what schedules it.
    EXPECT_FALSE(node->isScheduled("skeleton"));
    node->onEnter();
    EXPECT_TRUE(node->isScheduled("skeleton"));
    node->onExit();
}

TEST_F(SkeletonNodeTest, TracksAndTimeScaleThroughTheNode) {
    Ref<SkeletonNode> node = SkeletonNode::create("critter.json", "critter.atlas", 1.0f);
    // The time scale applies to the time handed to advance(), so the 60 steps below give the
    // tracks 0.7 s where the clock has run 1 s.
    node->setTimeScale(0.7f);
    EXPECT_FLOAT_EQ(node->timeScale(), 0.7f);
    node->setAnimation(1, "tap", false);
    node->addAnimation(1, "idle", true, 0);
    EXPECT_EQ(node->currentAnimation(1), "tap");
    for (int i = 0; i < 60; ++i) node->advance(1.0f / 60);   // 0.7 s > the tap's 0.6 s
    EXPECT_EQ(node->currentAnimation(1), "idle");
    // Earlier log lines are dropped so that the whole log can be compared with the one expected
    // message.
    Trace::instance().clearCaptured();
    // An unknown name is logged and otherwise ignored: what plays on the track goes on playing.
    node->setAnimation(1, "Animation9", false);
    EXPECT_EQ(node->currentAnimation(1), "idle");
    EXPECT_EQ(logLines(),
              std::vector<std::string>{"Skeleton: critter.json: no animation named 'Animation9'"});
    node->clearTracks();
    EXPECT_EQ(node->currentAnimation(1), "");
}

TEST_F(SkeletonNodeTest, MissingOrBrokenFilesGiveAnEmptyNode) {
    // One case each for an atlas that isn't there, a skeleton file that isn't there and one that
    // can't be parsed. The first names a good skeleton file, so it is the atlas alone that makes
    // it fail.
    struct { const char* json; const char* atlas; const char* lastLog; } cases[] = {
        {"critter.json", "nowhere.atlas", "Assert failed: critter.json: no atlas to take the pictures from"},
        {"nowhere.json", "critter.atlas", "Assert failed: nowhere.json: file not found"},
        {"malformed.json", "critter.atlas", "Assert failed: malformed.json: malformed JSON (at byte 96)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Trace::instance().clearCaptured();
        Ref<SkeletonNode> node = SkeletonNode::create(c.json, c.atlas, 1.0f);
        // A failed load still gives a node, so callers test hasData() and not the pointer. Such a
        // node has an empty box, draws nothing and accepts track calls without effect.
        ASSERT_TRUE(node);
        EXPECT_FALSE(node->hasData());
        EXPECT_EQ(node->boundingBox().size, Size());
        EXPECT_TRUE(drawn(*node).empty());
        node->setAnimation(1, "idle", true);   // harmless
        EXPECT_EQ(node->currentAnimation(1), "");
        ASSERT_FALSE(logLines().empty());
        // The last line alone is compared, since the loaders may log others before it.
        EXPECT_EQ(logLines().back(), c.lastLog);
    }
    EXPECT_FALSE(loadSkeletonAtlas("nowhere.atlas"));
}

TEST_F(SkeletonNodeTest, PhysicsIsNamedApproximateInOneLogLinePerFile) {
    auto atlas = loadSkeletonAtlas("critter.atlas");
    ASSERT_TRUE(atlas);
    Trace::instance().clearCaptured();
    SkeletonReadResult result = readSkeletonData("swing42.json", atlas, 1.0f);
    ASSERT_TRUE(result.data) << result.error;
    std::vector<std::string> physics;
    for (const std::string& line : logLines())
        if (line.find("physics") != std::string::npos) physics.push_back(line);
    ASSERT_EQ(physics.size(), 1u);
    EXPECT_EQ(physics[0],
              "Skeleton: swing42.json: 1 physics constraint(s), simulated approximately");
    // A second node showing the file shares the data: no second read, no second line.
    SkeletonReadResult shadow = readSkeletonData("swing42.json", atlas, 1.0f);
    // The same pointer shows that both results share one object, not two equal copies.
    EXPECT_EQ(shadow.data.get(), result.data.get());
    // The log is not cleared between the two reads, so this count covers both.
    int lines = 0;
    for (const std::string& line : logLines()) lines += line.find("physics") != std::string::npos;
    EXPECT_EQ(lines, 1);

    // The setup pose fills the box the editor recorded: x -5, y 0, 10 × 30.
    Ref<SkeletonNode> node = SkeletonNode::createWithData(std::move(result.data), "swing42.json");
    // No animation has been set yet, so the box is that of the setup pose.
    const Rect box = node->boundingBox();
    EXPECT_NEAR(box.origin.x, -5, 1e-3);
    EXPECT_NEAR(box.origin.y, 0, 1e-3);
    EXPECT_NEAR(box.size.width, 10, 1e-3);
    EXPECT_NEAR(box.size.height, 30, 1e-3);
    node->setAnimation(0, "idle", true);
    EXPECT_EQ(node->currentAnimation(0), "idle");
}

TEST_F(SkeletonNodeTest, SkinsByNameThroughTheNode) {
    auto atlas = loadSkeletonAtlas("critter.atlas");
    SkeletonReadResult result = readSkeletonData("critter.json", atlas, 1.0f);
    ASSERT_TRUE(result.data) << result.error;
    Ref<SkeletonNode> node = SkeletonNode::createWithData(std::move(result.data), "critter.json");
    EXPECT_TRUE(node->setSkin("spotted"));
    // Several skins can be worn together; the call succeeds here because both names exist.
    EXPECT_TRUE(node->setSkins({"default", "spotted"}));
    Trace::instance().clearCaptured();
    EXPECT_FALSE(node->setSkin("striped"));
    ASSERT_FALSE(logLines().empty());
    EXPECT_EQ(logLines().back(), "Skeleton: critter.json: no skin named 'striped'");
}

TEST_F(SkeletonNodeTest, NodesShowingOneFileAtOneScaleShareItsData) {
    // The cache is shared by the whole process, so the counts below are taken relative to what was
    // alive before.
    const int before = SkeletonDataCache::instance().liveCount();
    SkeletonReadResult word =
        readSkeletonData("critter.json", loadSkeletonAtlas("critter.atlas"), 1.0f);
    SkeletonReadResult shadow =
        readSkeletonData("critter.json", loadSkeletonAtlas("critter.atlas"), 1.0f);
    SkeletonReadResult larger =
        readSkeletonData("critter.json", loadSkeletonAtlas("critter.atlas"), 1.02f);
    ASSERT_TRUE(word.data && shadow.data && larger.data) << word.error;
    EXPECT_EQ(word.data.get(), shadow.data.get()) << "read once";
    EXPECT_NE(word.data.get(), larger.data.get()) << "another load scale is other data";
    // Three reads add two entries: one for scale 1.0, shared by word and shadow, and one for 1.02.
    EXPECT_EQ(SkeletonDataCache::instance().liveCount(), before + 2);

    // Each node has its own pose and tracks over the shared data.
    Ref<SkeletonNode> a = SkeletonNode::createWithData(word.data, "critter.json");
    Ref<SkeletonNode> b = SkeletonNode::createWithData(shadow.data, "critter.json");
    a->setAnimation(1, "tap", false);
    for (int i = 0; i < 6; ++i) {  // 0.3 s: "tap" holds the body at x scale 1.2
        a->advance(0.05f);
        b->advance(0.05f);
    }
    // "tap" was set on one node, so its body is stretched while the other's stays at 1. A pose
    // kept in the shared data would show on both.
    EXPECT_NEAR(a->pose()->bones()[2].scaleX, 1.2f, 1e-5);
    EXPECT_EQ(b->currentAnimation(1), "");
    EXPECT_FLOAT_EQ(b->pose()->bones()[2].scaleX, 1);
    EXPECT_EQ(&a->pose()->data(), &b->pose()->data());

    // Data lives while someone shows it; afterwards the file is read anew.
    word = {};
    shadow = {};
    larger = {};
    EXPECT_EQ(SkeletonDataCache::instance().liveCount(), before + 1);  // the nodes hold it
    a = nullptr;
    b = nullptr;
    EXPECT_EQ(SkeletonDataCache::instance().liveCount(), before);
    SkeletonReadResult again =
        readSkeletonData("critter.json", loadSkeletonAtlas("critter.atlas"), 1.0f);
    ASSERT_TRUE(again.data);
    EXPECT_EQ(SkeletonDataCache::instance().liveCount(), before + 1);

    // Data belongs to where assets came from: once that is set anew, the name is read anew.
    Paths::instance().setAssetDirs({std::string(PELLOWIN_FIXTURE_DIR) + "/skeleton"});
    SkeletonReadResult fresh =
        readSkeletonData("critter.json", loadSkeletonAtlas("critter.atlas"), 1.0f);
    ASSERT_TRUE(fresh.data);
    // The older data is still held here, so its address can't have been reused, and a different
    // pointer means a second read.
    EXPECT_NE(fresh.data.get(), again.data.get());
}

// A word and its shadow read one file at two load scales: the text is parsed once,
// and each scale still gets its own lengths.
TEST_F(SkeletonNodeTest, OneFileAtTwoScalesIsParsedOnce) {
    Paths::instance().setAssetDirs({std::string(PELLOWIN_FIXTURE_DIR) + "/skeleton"});
    SkeletonReadResult word =
        readSkeletonData("critter.json", loadSkeletonAtlas("critter.atlas"), 1.0f);
    ASSERT_TRUE(word.data) << word.error;
    // Looked up after the first read, which is what puts the parsed text in the cache. Holding it
    // here lets the test see whether the second read replaces it.
    const SkeletonDocument parsed =
        SkeletonDataCache::instance().findDocument("critter.json", Paths::instance().assetSource());
    ASSERT_TRUE(parsed);
    SkeletonReadResult shadow =
        readSkeletonData("critter.json", loadSkeletonAtlas("critter.atlas"), 2.0f);
    ASSERT_TRUE(shadow.data) << shadow.error;
    EXPECT_EQ(
        SkeletonDataCache::instance().findDocument("critter.json", Paths::instance().assetSource()),
        parsed);
    // One owner is the variable here, which leaves one other. A further owner would mean that a
    // read result keeps the parsed text too.
    EXPECT_EQ(parsed.use_count(), 2) << "the second read parsed nothing of its own";
    // back() on an empty list is undefined, so the test stops here if no bones were read.
    ASSERT_FALSE(word.data->bones.empty());
    // Positions and lengths scale with the load scale, so shared text must be scaled while the
    // data is built; scaling it in place would spoil it for the next reader.
    EXPECT_FLOAT_EQ(shadow.data->bones.back().x, 2 * word.data->bones.back().x);
    EXPECT_FLOAT_EQ(shadow.data->bones.back().length, 2 * word.data->bones.back().length);
}
