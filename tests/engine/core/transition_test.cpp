// Transitions: the incoming scene enters at the start, the swap at d/2, the
// finish at d, the outgoing scene exits then, requests wait, both are drawn.
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "TestLayers.h"
#include "engine/render/Renderer.h"

using namespace engine;
using enginetest::EngineFixture;
using enginetest::HalfwayTransition;
using enginetest::sceneWith;

namespace {

// Follows a one-second transition between two scenes frame by frame. SetUp stages the outgoing
// scene; startTransition then arms a timer on it whose callback creates the transition and hands
// it to the director, so the transition member is null before that. With the start at frame 10,
// the swap falls at frame 40 and the finish at 70. Tests read visibility, running state, the
// captured scene events and the journal into which the scenes write their enters and exits.
class TransitionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        out = sceneWith("Out", &journal);
        in = sceneWith("In", &journal);
        Director::instance().runWithScene(out);
    }
    // Starts a 1 s transition from a timer of the outgoing scene at frame 10.
    void startTransition() {
        // Requesting the scene from a timer puts the call inside a running frame, the tenth.
        out->scheduleOnce([this](float) {
            transition = HalfwayTransition::create(1.0, in);
            Director::instance().replaceScene(transition);
        }, 10 * enginetest::kStep, "start");
        frames(10);
    }
    // Declared before the scenes that were given its address, so it is destroyed after them.
    std::vector<std::string> journal;
    Ref<Scene> out, in;
    Ref<HalfwayTransition> transition;
};

TEST_F(TransitionTest, SwapsAtHalfAndHandsOverAtTheEnd) {
    startTransition();
    ASSERT_TRUE(Director::instance().isInTransition());
    EXPECT_TRUE(in->isRunning());
    EXPECT_TRUE(out->isRunning());
    EXPECT_FALSE(in->isVisible());

    // Stops one frame short of the half, so that the next single frame pins the swap exactly; the
    // finish is checked in the same way.
    frames(29);
    EXPECT_FALSE(in->isVisible());
    frames(1);  // 30 frames = d/2
    EXPECT_TRUE(in->isVisible());
    EXPECT_FALSE(out->isVisible());

    frames(29);
    EXPECT_TRUE(Director::instance().isInTransition());
    frames(1);  // 60 frames = d
    EXPECT_FALSE(Director::instance().isInTransition());
    EXPECT_EQ(Director::instance().runningScene(), in.get());
    EXPECT_FALSE(out->isRunning());

    auto scenes = events("scene");
    ASSERT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes[1]["name"], "HalfwayTransition");
    EXPECT_EQ(scenes[1]["frame"], 10);
    EXPECT_EQ(scenes[2]["name"], "In");
    // Start frame 10 plus 60 frames of transition.
    EXPECT_EQ(scenes[2]["frame"], 70);
    // Entered once, at the start; the outgoing scene left at the finish.
    EXPECT_EQ(journal, (std::vector<std::string>{"Out enter", "In enter", "Out exit"}));
}

TEST_F(TransitionTest, IncomingTimersRunFromTheStart) {
    int ticks = 0;
    // Armed before its scene is on stage; the scene enters together with the transition, and its
    // time runs from there.
    in->schedule([&](float) { ++ticks; }, 0.5, "tick");
    startTransition();
    frames(60);
    EXPECT_EQ(ticks, 2);  // at 0.5 s and 1.0 s after the start, not after the finish
}

// The later request replaces the earlier one, so Dropped never shows up. After 45 frames the
// transition still runs; at 60 the incoming scene takes over and Later follows it in the same
// frame, 70.
TEST_F(TransitionTest, ReplacementDuringTheTransitionWaitsForItsEnd) {
    startTransition();
    frames(5);
    Director::instance().replaceScene(sceneWith("Dropped"));
    Director::instance().replaceScene(sceneWith("Later"));
    frames(40);
    EXPECT_TRUE(Director::instance().isInTransition());
    frames(15);
    auto scenes = events("scene");
    ASSERT_EQ(scenes.size(), 4u);
    EXPECT_EQ(scenes[2]["name"], "In");
    EXPECT_EQ(scenes[3]["name"], "Later");
    EXPECT_EQ(scenes[3]["frame"], 70);
    EXPECT_FALSE(in->isRunning());
}

TEST_F(TransitionTest, HookSeesTheHandOverToo) {
    std::vector<Scene*> hooked;
    // Set after the first scene was staged, so that one is not in the list.
    Director::instance().setReplaceHook([&](Scene* incoming, Scene*) { hooked.push_back(incoming); });
    startTransition();
    frames(60);
    ASSERT_EQ(hooked.size(), 2u);
    EXPECT_EQ(hooked[0], transition.get());
    EXPECT_EQ(hooked[1], in.get());
}

class CountingRenderer : public Renderer {
public:
    void beginFrame() override { ++begun; }
    void drawTriangles(Texture*, BlendMode, const Vertex*, int, const int*, int) override {}
    void endFrame() override { ++ended; }
    int begun = 0, ended = 0;
};

// Logs its name and keeps the world transform of its latest drawing, so that a test can check what
// its ancestors applied.
class MarkNode : public Node {
public:
    MarkNode(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void draw(Renderer&, const AffineTransform& world) override {
        log_->push_back(name_);
        lastWorld = world;
    }
    AffineTransform lastWorld;

private:
    std::vector<std::string>* log_;
    std::string name_;
};

TEST_F(TransitionTest, BothScenesAreDrawnInsideTheTransitionsTransformBeneathItsChildren) {
    std::vector<std::string> drawn;
    auto outMark = makeRef<MarkNode>(&drawn, "out");
    auto inMark = makeRef<MarkNode>(&drawn, "in");
    out->addChild(outMark);
    in->addChild(inMark);
    CountingRenderer renderer;
    // Installed before the transition starts, so the 10 frames of startTransition are counted as
    // well: 10 + 1 = 11.
    Director::instance().setRenderer(&renderer);
    startTransition();
    transition->addChild(makeRef<MarkNode>(&drawn, "own"));
    transition->setContentSize(Size(100, 100));
    transition->setScaleY(0.5f);
    // The incoming scene would stay hidden until the half, so it is shown by hand. Clearing the
    // list then drops the marks of earlier frames and leaves exactly one frame to compare.
    in->setVisible(true);
    drawn.clear();
    frames(1);
    EXPECT_EQ(drawn, (std::vector<std::string>{"out", "in", "own"}));
    EXPECT_FLOAT_EQ(inMark->lastWorld.d, 0.5f);  // the squeeze reaches the held scene
    // The height is 100 and the scale 0.5, so the offset is 100 - 100 x 0.5 = 50.
    EXPECT_FLOAT_EQ(inMark->lastWorld.ty, 50.0f);  // pivot at the top edge
    EXPECT_EQ(renderer.begun, renderer.ended);
    EXPECT_EQ(renderer.begun, 11);
}

}  // namespace
