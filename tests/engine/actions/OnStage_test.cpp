// Actions run through Node::runAction and the director's frame: a composite counts
// as one running action, first advances in the frame after it was started, and is
// gone in the frame it completes.
#include <gtest/gtest.h>

#include "FrameStepper.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

namespace engine::test {
namespace {

class OnStage : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        Director::instance().reset();
        installActionManager();
        scene_ = Scene::create();
        Director::instance().runWithScene(scene_);
        node_ = makeTestNode();
        scene_->addChild(node_);
    }
    void TearDown() override { Director::instance().reset(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(kFrame);
    }
    static uint64_t frame() { return Director::instance().frameCount(); }

    Ref<Scene> scene_;
    Ref<Node> node_;
};

TEST_F(OnStage, CompositeCountsAsOneAndDropsInTheFrameItCompletes) {
    uint64_t startFrame = frame();
    uint64_t calledIn = 0;
    node_->runAction(Sequence({Delay(0.5), MoveTo(0, {0, 0}), CallFunc([&] { calledIn = frame(); })}));
    node_->runAction(RepeatForever(Sequence({RotateBy(1, 10), RotateBy(1, -10)})));
    EXPECT_EQ(node_->numberOfRunningActions(), 2);
    frames(29);
    EXPECT_EQ(node_->numberOfRunningActions(), 2);
    frames(1);
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    EXPECT_EQ(node_->position(), Vec2(0, 0));
    // Frame numbering aside, the call came exactly 30 frames after the start frame.
    EXPECT_EQ(calledIn - startFrame, 30u);
}

TEST_F(OnStage, InstantActionOnItsOwnEndsInTheNextFrame) {
    node_->runAction(Hide());
    EXPECT_TRUE(node_->isVisible());
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_FALSE(node_->isVisible());
    EXPECT_EQ(node_->numberOfRunningActions(), 0);
}

TEST_F(OnStage, HugeRepeatIsOneRunningAction) {
    node_->runAction(Repeat(Sequence({ScaleTo(0, 1.0f), MoveBy(0.5, {10, 0}), ScaleTo(0, 0.0f)}), 999999999));
    frames(120);
    EXPECT_EQ(node_->numberOfRunningActions(), 1);
    EXPECT_NEAR(node_->position().x, 100 + 4 * 10, 1e-3);
}

}  // namespace
}  // namespace engine::test
