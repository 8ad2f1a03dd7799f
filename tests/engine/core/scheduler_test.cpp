// Timers: cadence, first-deadline rule, freezing, ordering, safe cancellation.
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

using namespace engine;
using enginetest::StagedNodeFixture;

namespace {

// Steps the director through frames and compares when timers on a staged node fire with
// hand-worked deadlines. A frame lasts 1/60 s, so 0.5 s is 30 frames; where a test needs one long
// frame it calls mainLoop with its own step. Tests note frame() when arming and subtract it from
// the frame seen in the callback, which makes the results independent of the counter's starting
// value. Callbacks write to locals of the test, which are checked once the frames have run.
class SchedulerTest : public StagedNodeFixture {};

struct CadenceCase {
    double interval;
    int expectedCallsIn10s;
    int firstCallFrame;  // frames after the arming frame
};
void PrintTo(const CadenceCase& c, std::ostream* os) { *os << "every_" << c.interval << "s"; }

class Cadence : public SchedulerTest, public ::testing::WithParamInterface<CadenceCase> {};

TEST_P(Cadence, RepeatingTimerKeepsItsGridOverTenSeconds) {
    const CadenceCase c = GetParam();
    std::vector<uint64_t> callFrames;
    const uint64_t armedIn = frame();
    node->schedule([&](float) { callFrames.push_back(frame()); }, c.interval, "tick");
    frames(600);
    // Must stop the test on a mismatch, because front() on an empty list is undefined.
    ASSERT_EQ(int(callFrames.size()), c.expectedCallsIn10s);
    EXPECT_EQ(callFrames.front() - armedIn, uint64_t(c.firstCallFrame));
    // Each call is measured from the arming frame, so an error that adds up from call to call
    // shows. Rounding can leave the product a hair above a whole frame, and the 1e-6 keeps ceil
    // from moving it to the next.
    for (size_t n = 1; n <= callFrames.size(); ++n) {
        // The n-th call falls in the frame where n × interval is reached.
        const auto expected = uint64_t(std::ceil(n * c.interval * 60.0 - 1e-6));
        EXPECT_EQ(callFrames[n - 1] - armedIn, expected) << "call " << n;
    }
}

INSTANTIATE_TEST_SUITE_P(Intervals, Cadence,
                         ::testing::Values(CadenceCase{0.5, 20, 30}, CadenceCase{1.0, 10, 60},
                                           CadenceCase{0.1, 100, 6}, CadenceCase{0.35, 28, 21},
                                           CadenceCase{5.0, 2, 300}));

// The deadlines 0.5, 1.0 and 1.5 all pass in one step, yet they give one call. A timer that
// restarted its interval at 1.7 would be due at 2.2, and the second call would be missing here.
TEST_F(SchedulerTest, LongFrameFiresRepeatingTimerOnceAndStaysOnGrid) {
    std::vector<double> times;
    node->schedule([&](float) { times.push_back(Director::instance().engineTime()); }, 0.5, "t");
    Director::instance().mainLoop(1.7);  // covers three intervals
    EXPECT_EQ(times.size(), 1u);
    frames(18);  // 1.7 + 0.3 = 2.0: the fourth interval
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[1], 2.0, 1e-6);
}

// The second arming changes neither the deadline nor the callback: the call comes at frame 30, not
// 40, and calls would reach 100 or more if the new callback ran.
TEST_F(SchedulerTest, OneShotKeepsItsFirstDeadlineWhenArmedAgain) {
    int calls = 0;
    uint64_t calledIn = 0;
    const uint64_t armedIn = frame();
    node->scheduleOnce([&](float) { ++calls; calledIn = frame(); }, 0.5, "go");
    frames(10);
    node->scheduleOnce([&](float) { calls += 100; }, 0.5, "go");  // pending: ignored
    EXPECT_TRUE(node->isScheduled("go"));
    frames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(calledIn - armedIn, 30u);
    EXPECT_FALSE(node->isScheduled("go"));
}

// The new deadline is a full 30 frames after the second arming, not the 20 frames that were left
// of the first.
TEST_F(SchedulerTest, CancellingClearsThePendingStateSoArmingStartsAnew) {
    uint64_t calledIn = 0;
    node->scheduleOnce([&](float) { calledIn = 1; }, 0.5, "go");
    frames(10);
    node->unschedule("go");
    EXPECT_FALSE(node->isScheduled("go"));
    const uint64_t rearmedIn = frame();
    node->scheduleOnce([&](float) { calledIn = frame(); }, 0.5, "go");
    frames(40);
    EXPECT_EQ(calledIn - rearmedIn, 30u);
}

// The key must already be free when the callback runs, otherwise arming it again would be ignored
// as pending. Each 0.25 s is 15 frames, which gives 15, 30 and 45.
TEST_F(SchedulerTest, OneShotMayArmItselfAgainFromItsOwnCall) {
    std::vector<uint64_t> calls;
    // Captured by reference so that it can pass itself on; it has to live until the last call.
    std::function<void(float)> again = [&](float) {
        calls.push_back(frame());
        if (calls.size() < 3) node->scheduleOnce(again, 0.25, "self");
    };
    const uint64_t armedIn = frame();
    node->scheduleOnce(again, 0.25, "self");
    frames(60);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0] - armedIn, 15u);
    EXPECT_EQ(calls[1] - armedIn, 30u);
    EXPECT_EQ(calls[2] - armedIn, 45u);
}

// The zero delay arms the update timer from inside a running callback, and that timer must not
// also be called in the same frame.
TEST_F(SchedulerTest, TimerArmedInAFrameFirstAdvancesInTheNext) {
    std::vector<uint64_t> updates;
    uint64_t armedIn = 0;
    node->scheduleOnce([&](float) {
        armedIn = frame();
        node->scheduleUpdate([&](float) { updates.push_back(frame()); }, "each");
    }, 0.0, "arm");
    frames(3);
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.front(), armedIn + 1);
}

// Covers a repeating, a one-shot and an every-frame timer. Thirty frames go well past the 0.1 s
// deadlines, so a surviving timer would be counted.
TEST_F(SchedulerTest, UnscheduleAllCancelsEveryKeyOfTheTarget) {
    int calls = 0;
    node->schedule([&](float) { ++calls; }, 0.1, "a");
    node->scheduleOnce([&](float) { ++calls; }, 0.1, "b");
    node->scheduleUpdate([&](float) { ++calls; }, "c");
    node->unscheduleAllCallbacks();
    frames(30);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(node->isScheduled("a") || node->isScheduled("b") || node->isScheduled("c"));
}

// The key x is used on both nodes, so keys are separate per target. The two 0.1 s timers tie and
// go by arming order, while the one armed first comes last because its deadline is later.
TEST_F(SchedulerTest, DueTimersFireByDeadlineThenArmingOrderAcrossTargets) {
    Ref<Node> other = Node::create();
    scene->addChild(other);
    std::vector<std::string> order;
    node->scheduleOnce([&](float) { order.push_back("node-late"); }, 0.2, "x");
    other->scheduleOnce([&](float) { order.push_back("other-first-armed"); }, 0.1, "x");
    node->scheduleOnce([&](float) { order.push_back("node-second-armed"); }, 0.1, "y");
    Director::instance().mainLoop(0.5);  // all three fall due in one frame
    EXPECT_EQ(order, (std::vector<std::string>{"other-first-armed", "node-second-armed", "node-late"}));
}

// The frame counter runs on during a pause: 10 frames before it, 100 in it and 20 after it make
// 130.
TEST_F(SchedulerTest, TimersFreezeWhileTheDirectorIsPaused) {
    uint64_t calledIn = 0;
    const uint64_t armedIn = frame();
    node->scheduleOnce([&](float) { calledIn = frame(); }, 0.5, "go");
    frames(10);
    Director::instance().pause();
    frames(100);
    EXPECT_EQ(calledIn, 0u);
    Director::instance().resume();
    frames(30);
    EXPECT_EQ(calledIn - armedIn, 130u);  // 30 running frames, 100 paused ones
}

// 20 frames before the removal and 10 after the return make the 0.5 s; the 120 in between count
// towards neither the deadline nor dt.
TEST_F(SchedulerTest, TimersFreezeWhileTheNodeIsOffStage) {
    std::vector<float> dts;
    node->schedule([&](float dt) { dts.push_back(dt); }, 0.5, "t");
    frames(20);
    Ref<Node> kept = node;
    scene->removeChild(node.get(), false);  // off stage, timers kept
    frames(120);
    EXPECT_TRUE(dts.empty());
    scene->addChild(kept);
    frames(10);
    ASSERT_EQ(dts.size(), 1u);
    EXPECT_NEAR(dts[0], 0.5f, 1e-5f);  // only on-stage time counts
}

TEST_F(SchedulerTest, RemovingTheNodeFromItsOwnTimerIsSafe) {
    int calls = 0;
    // A raw pointer keeps the callback from holding a reference to its own node, so removal from
    // the scene can drop the last one while the timer is being called.
    Node* raw = node.get();
    node->schedule([&, raw](float) {
        ++calls;
        raw->removeFromParent();
    }, 0.1, "bye");
    node = nullptr;  // the scene holds the only reference now
    frames(30);
    EXPECT_EQ(calls, 1);
}

// The argument is the whole 1.0 s waited, not the 1/60 s of the frame in which the call happens.
TEST_F(SchedulerTest, FirstCallReceivesTheTimeSinceArming) {
    float first = 0;
    node->scheduleOnce([&](float dt) { first = dt; }, 1.0, "once");
    frames(60);
    EXPECT_NEAR(first, 1.0f, 1e-5f);
}

}  // namespace
