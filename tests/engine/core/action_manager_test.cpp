// The action manager: start order, first advance in the next frame, the running
// count, freezing, and stopping from inside a step.
#include <functional>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/core/Scene.h"

using namespace engine;
using enginetest::StagedNodeFixture;

namespace {

// Sets the target's x to a fixed value every step and ends after `steps` steps.
class StampAction : public Action {
public:
    // Without a log the action only stamps x and counts; the name is used just for log entries.
    StampAction(float x, int steps, std::vector<std::string>* log = nullptr, std::string name = {})
        : x_(x), steps_(steps), log_(log), name_(std::move(name)) {}
    // The callback comes last, so it sees this step already counted and the position already set.
    // It may stop actions or remove the node, and nothing here touches the target after it.
    void step(double dt) override {
        totalDt += dt;
        ++stepped;
        target()->setPositionX(x_);
        if (log_) log_->push_back(name_);
        if (onStep) onStep();
    }
    bool isDone() const override { return stepped >= steps_; }
    // Only counted, so a test can check that completion calls it exactly once.
    void stop() override { ++stops; }
    std::function<void()> onStep;
    int stepped = 0, stops = 0;
    double totalDt = 0;

private:
    float x_;
    int steps_;
    std::vector<std::string>* log_;
    std::string name_;
};

class ActionManagerTest : public StagedNodeFixture {};

// Both actions write x in the same frame, so the value left is that of the one stepped last, which
// must be the one started last.
TEST_F(ActionManagerTest, LaterStartedActionWinsAPropertyBothSet) {
    std::vector<std::string> log;
    node->runAction(makeRef<StampAction>(1.0f, 100, &log, "first"));
    node->runAction(makeRef<StampAction>(2.0f, 100, &log, "second"));
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    EXPECT_FLOAT_EQ(node->position().x, 2.0f);
}

TEST_F(ActionManagerTest, CountRisesAtRunAndDropsInTheFrameTheActionCompletes) {
    auto action = makeRef<StampAction>(0.0f, 3);
    node->runAction(action);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    EXPECT_EQ(action->target(), node.get());
    // Two of the three steps are done, so the action still counts as running; the third step ends
    // it within its own frame.
    frames(2);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    frames(1);
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    EXPECT_EQ(action->stops, 1);
}

TEST_F(ActionManagerTest, ActionStartedInAFrameFirstStepsInTheNext) {
    auto later = makeRef<StampAction>(0.0f, 100);
    uint64_t startedIn = 0, firstStepIn = 0;
    // Records only the first step, with 0 standing for not stepped yet.
    later->onStep = [&] { if (!firstStepIn) firstStepIn = frame(); };
    auto starter = makeRef<StampAction>(0.0f, 1);
    starter->onStep = [&] { startedIn = frame(); node->runAction(later); };
    node->runAction(starter);
    frames(3);
    EXPECT_EQ(firstStepIn, startedIn + 1);
}

TEST_F(ActionManagerTest, FrozenWhilePausedAndOffStage) {
    auto action = makeRef<StampAction>(0.0f, 1000);
    node->runAction(action);
    frames(5);
    Director::instance().pause();
    frames(5);
    Director::instance().resume();
    EXPECT_EQ(action->stepped, 5);
    Ref<Node> kept = node;
    // The false argument keeps the node's actions: they stop advancing while it is off stage and
    // go on once it is added again.
    scene->removeChild(node.get(), false);
    frames(5);
    EXPECT_EQ(action->stepped, 5);
    scene->addChild(kept);
    frames(5);
    EXPECT_EQ(action->stepped, 10);
    // Ten steps of time and no more: the frames spent paused or off stage are not made up for
    // later.
    EXPECT_NEAR(action->totalDt, 10 * enginetest::kStep, 1e-9);
}

TEST_F(ActionManagerTest, StoppingOthersAndRemovingTheNodeFromAStepIsSafe) {
    auto victim = makeRef<StampAction>(0.0f, 1000);
    auto killer = makeRef<StampAction>(0.0f, 1000);
    Node* raw = node.get();
    killer->onStep = [raw] { raw->stopAllActions(); raw->removeFromParent(); };
    node->runAction(killer);
    node->runAction(victim);
    // Drops the fixture's own reference, so the node is not kept alive by the test when the
    // callback removes it from the scene.
    node = nullptr;
    frames(3);
    EXPECT_EQ(killer->stepped, 1);
    // The victim comes after the killer in the same frame, so stopping it there must prevent even
    // its first step.
    EXPECT_EQ(victim->stepped, 0);
}

TEST_F(ActionManagerTest, StopByTagAndByPointer) {
    auto a = makeRef<StampAction>(0.0f, 1000);
    auto b = makeRef<StampAction>(0.0f, 1000);
    b->setTag(9);
    node->runAction(a);
    node->runAction(b);
    node->stopActionByTag(9);
    EXPECT_EQ(node->numberOfRunningActions(), 1);
    node->stopAction(a.get());
    EXPECT_EQ(node->numberOfRunningActions(), 0);
    frames(1);
    // Neither action was ever stepped, as both were stopped before the first frame.
    EXPECT_EQ(a->stepped + b->stepped, 0);
}

}  // namespace
