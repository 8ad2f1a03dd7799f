// Sequences: instant steps cost no frame, leftover time flows into the next step,
// and a step's start values are taken when that step begins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FrameStepper.h"

namespace engine::test {
namespace {

// Steps whole sequences and checks the frame in which each part takes effect, first on short
// sequences and then on a cloud cycle under a large Repeat. The short ones place instant steps
// before and after timed ones and look at the node on either side of the boundary. The cloud test
// records the frame of each cycle's end and compares it with the exact time, so an error that
// grows by a fraction of a frame per cycle shows up. The last test stops a sequence from inside
// its own callback.
TEST(Sequence, InstantStepsAfterATimedOneRunInTheSameFrame) {
    Ref<Node> node = makeTestNode();
    node->setVisible(false);
    int calls = 0;
    ActionRef seq = Sequence({MoveBy(0.5, {60, 0}), MoveTo(0, {0, 0}), Show(), CallFunc([&] { ++calls; })});
    seq->startWithTarget(node.get());
    stepFrames(*seq, 29);
    EXPECT_FALSE(seq->isDone());
    EXPECT_FALSE(node->isVisible());
    EXPECT_EQ(calls, 0);
    seq->step(kFrame);
    EXPECT_TRUE(seq->isDone());
    EXPECT_EQ(node->position(), Vec2(0, 0));
    EXPECT_TRUE(node->isVisible());
    EXPECT_EQ(calls, 1);
}

TEST(Sequence, LeadingInstantStepsRunInTheFirstStep) {
    Ref<Node> node = makeTestNode();
    ActionRef seq = Sequence({MoveTo(0, {0, 0}), ScaleTo(0, 0.0f), Delay(1)});
    seq->startWithTarget(node.get());
    seq->step(kFrame);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    EXPECT_EQ(node->scaleX(), 0.0f);
    // Both instant steps and the beginning of the delay share this first step, but most of the
    // delay's second is still to come.
    EXPECT_FALSE(seq->isDone());
}

TEST(Sequence, LeftoverTimeOfAFinishedStepFlowsOn) {
    Ref<Node> node = Node::create();
    ActionRef seq = Sequence({Delay(0.2), MoveBy(1, {100, 0})});
    seq->startWithTarget(node.get());
    seq->step(0.3);  // one long step crosses the boundary
    // 0.3 − 0.2 leaves 0.1 s for the move, a tenth of its 100 points.
    EXPECT_NEAR(node->position().x, 10, 1e-3);
}

TEST(Sequence, ToStepTakesItsStartWhenItBegins) {
    Ref<Node> node = makeTestNode();  // (100, 50)
    ActionRef seq = Sequence({MoveBy(0.5, {100, 0}), MoveTo(0.5, {0, 0})});
    seq->startWithTarget(node.get());
    stepFrames(*seq, 45);  // half-way through the MoveTo, which began at (200, 50)
    // Half-way from 200 to 0 is 100; a start taken when the sequence was started would give 50.
    EXPECT_NEAR(node->position().x, 100, 1e-3);
    EXPECT_NEAR(node->position().y, 25, 1e-3);
}

TEST(Sequence, DurationIsTheSumAndEmptyEndsAtOnce) {
    // The instant Show adds nothing: 0.25 + 0 + 0.5 = 0.75.
    EXPECT_DOUBLE_EQ(Sequence({Delay(0.25), Show(), MoveBy(0.5, {1, 1})})->duration(), 0.75);
    Ref<Node> node = makeTestNode();
    ActionRef empty = Sequence({});
    empty->startWithTarget(node.get());
    empty->step(kFrame);
    EXPECT_TRUE(empty->isDone());
}

// A cloud's cycle: appear, cross 2000 points in T, vanish, jump back. The n-th cycle
// must end in the frame where n·T is reached, whatever T is: no frame is lost to the
// instant steps.
struct CloudCase {
    double period;
};
void PrintTo(const CloudCase& c, std::ostream* os) { *os << "period_" << c.period << "s"; }

class CloudCycle : public ::testing::TestWithParam<CloudCase> {};

TEST_P(CloudCycle, PeriodIsExact) {
    const double period = GetParam().period;
    Ref<Node> node = makeTestNode();
    // The callback captures this variable by reference and the stepping loop counts with it, so
    // each entry in endFrames is the number of the frame being stepped, starting at 1.
    int frame = 0;
    std::vector<int> endFrames;
    ActionRef cycle = Sequence({ScaleTo(0, 0.5f), MoveBy(period, {-2000, 0}), ScaleTo(0, 0.0f),
                                MoveTo(0, {100, 50}), CallFunc([&] { endFrames.push_back(frame); })});
    ActionRef clouds = Repeat(cycle, 999999999);
    clouds->startWithTarget(node.get());
    const int cycles = 40;
    // The extra frame leaves room for rounding: 40 cycles of 1.234 s need 2961.6 frames, so 2963
    // are run.
    int lastFrame = static_cast<int>(std::ceil(cycles * period * 60)) + 1;
    for (frame = 1; frame <= lastFrame; ++frame) clouds->step(kFrame);

    // ASSERT ends the test here when cycles are missing, because the loop below indexes the first
    // 40 entries.
    ASSERT_GE(endFrames.size(), static_cast<size_t>(cycles));
    for (int n = 1; n <= cycles; ++n) {
        // The small subtraction keeps a product that rounding has put just above a whole frame
        // from being raised to the next one. At 0.71 s a cycle is 42.6 frames: the first ends in
        // frame 43 and the fifth in 213, where rounding up each cycle would give 215.
        int expected = static_cast<int>(std::ceil(n * period * 60 - 1e-6 * 60));
        EXPECT_EQ(endFrames[n - 1], expected) << "cycle " << n;
    }
}

// 0.7 s and 50/3/10 s are whole numbers of frames, 42 and 100, while 0.71 s and 1.234 s end
// between frames.
INSTANTIATE_TEST_SUITE_P(Actions, CloudCycle,
                         ::testing::Values(CloudCase{0.7}, CloudCase{0.71},
                                           CloudCase{50.0 / 3 / 10}, CloudCase{1.234}),
                         [](const auto& row) {
                             return "period_ms_" + std::to_string(int(row.param.period * 1000));
                         });

TEST(Sequence, CloudIsMidwayHalfACycleIn) {
    Ref<Node> node = makeTestNode();
    ActionRef clouds = Repeat(
        Sequence({ScaleTo(0, 0.5f), MoveBy(1, {-2000, 0}), ScaleTo(0, 0.0f), MoveTo(0, {100, 50})}), 1000);
    clouds->startWithTarget(node.get());
    stepFrames(*clouds, 60 * 7 + 30);
    // 450 frames are seven full cycles and half of the eighth, so the cloud is 1000 points left of
    // its start at 100.
    EXPECT_NEAR(node->position().x, 100 - 1000, 1e-2);
    EXPECT_EQ(node->scaleX(), 0.5f);
}

TEST(Sequence, StoppedFromItsOwnCallbackGoesNoFurther) {
    Ref<Node> node = makeTestNode();
    int later = 0;
    ActionRef seq;
    seq = Sequence({CallFunc([&] {
                        seq->stop();
                        seq = nullptr;  // drop the last owner mid-step
                    }),
                    CallFunc([&] { ++later; })});
    // The callback sets seq to null during the step, so the calls go through a raw pointer. It
    // must not be used after step returns, as the action may be gone by then.
    Action* raw = seq.get();
    raw->startWithTarget(node.get());
    raw->step(kFrame);
    // The second callback would normally run in the same step, being instant, so a zero here shows
    // that stop takes effect between two steps of one frame.
    EXPECT_EQ(later, 0);
    EXPECT_EQ(seq, nullptr);
}

}  // namespace
}  // namespace engine::test
