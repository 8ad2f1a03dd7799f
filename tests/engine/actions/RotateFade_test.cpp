// RotateTo by the shorter arc across ±180, and fades that land exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FrameStepper.h"

namespace engine::test {
namespace {

// Checks rotation and fading along the way as well as at the end. A rotation row sets the start
// angle, turns towards the goal and reads the node half-way and at the end; a fade row is stepped
// until done, with each opacity on the way checked for range and direction. The end angle is not
// wrapped into ±180, because the turn continues from the start value: 170 to −170 is a turn of +20
// and ends at 190.
struct TurnCase {
    float start, goal;
    float expectedEnd;  // start + the shorter arc
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.start << "_to_" << c.goal; }

class RotateToShortWay : public ::testing::TestWithParam<TurnCase> {};

TEST_P(RotateToShortWay, TurnsTheShorterArc) {
    const TurnCase& c = GetParam();
    Ref<Node> node = makeTestNode();
    node->setRotation(c.start);
    ActionRef turn = RotateTo(1, c.goal);
    turn->startWithTarget(node.get());
    stepFrames(*turn, 30);
    // The midpoint shows which way the turn went: from 170 to 190 it is 180, while the long way
    // round to −170 would pass 0.
    EXPECT_NEAR(node->rotation(), (c.start + c.expectedEnd) / 2, 1e-3) << "half-way";
    stepFrames(*turn, 30);
    EXPECT_NEAR(node->rotation(), c.expectedEnd, 1e-4);
    EXPECT_LE(std::fabs(node->rotation() - c.start), 180.0f);
    // remainder yields the signed distance to the nearest multiple of 360, so 190 − (−170) = 360
    // gives 0.
    EXPECT_NEAR(std::remainder(node->rotation() - c.goal, 360.0f), 0.0f, 1e-4) << "equivalent to goal";
}

// An exact half turn goes in the positive direction: from 0, the goals 180, −180 and 540 all end
// at 180. Cases are named by index because a minus sign is not allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Actions, RotateToShortWay,
                         ::testing::Values(TurnCase{170, -170, 190}, TurnCase{-170, 170, -190},
                                           TurnCase{10, 350, -10}, TurnCase{350, 10, 370},
                                           TurnCase{720, 90, 810}, TurnCase{0, 180, 180},
                                           TurnCase{0, -180, 180}, TurnCase{0, 540, 180},
                                           TurnCase{-400, 20, -340}, TurnCase{45, 45, 45}),
                         [](const auto& row) { return "case_" + std::to_string(row.index); });

TEST(RotateTo, ZeroDurationLandsOnTheGoalAsWritten) {
    Ref<Node> node = makeTestNode();
    for (float goal : {350.0f, 20.0f, -90.0f}) {
        node->setRotation(30);
        ActionRef turn = RotateTo(0, goal);
        turn->startWithTarget(node.get());
        turn->step(0);
        // Without duration there is no arc to choose: from 30 to 350 the shorter way would end at
        // −10, but the goal itself is expected.
        EXPECT_EQ(node->rotation(), goal);
    }
}

struct FadeCase {
    uint8_t from, to;
    double seconds;
};
// A uint8_t would be streamed as a character, hence the casts to int.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << int(c.from) << "_to_" << int(c.to) << "_in_" << c.seconds << "s"; }

class FadeExact : public ::testing::TestWithParam<FadeCase> {};

TEST_P(FadeExact, StaysBetweenAndLandsOnTarget) {
    const FadeCase& c = GetParam();
    Ref<Node> node = makeTestNode();
    node->setOpacity(c.from);
    ActionRef fade = FadeTo(c.seconds, c.to);
    fade->startWithTarget(node.get());
    int low = std::min(c.from, c.to), high = std::max(c.from, c.to);
    int previous = c.from;
    while (!fade->isDone()) {
        fade->step(kFrame);
        int now = node->opacity();
        EXPECT_GE(now, low);
        EXPECT_LE(now, high);
        // The product is negative only when a step goes against the fade: for 255 to 0, a change
        // of −10 gives −10 · −255, which is positive. With equal ends it is zero, and the two
        // bounds above pin the value.
        EXPECT_GE((now - previous) * (c.to - c.from), 0) << "never turns back";
        previous = now;
    }
    EXPECT_EQ(node->opacity(), c.to);
}

INSTANTIATE_TEST_SUITE_P(Actions, FadeExact,
                         ::testing::Values(FadeCase{255, 0, 0.3}, FadeCase{0, 255, 1.0},
                                           FadeCase{100, 101, 1.0}, FadeCase{7, 250, 0.7},
                                           FadeCase{255, 100, 0.8}, FadeCase{0, 255, 0.0},
                                           FadeCase{90, 90, 0.5}),
                         [](const auto& row) {
                             return "from_" + std::to_string(row.param.from) + "_to_" +
                                    std::to_string(row.param.to) + "_in_" +
                                    std::to_string(int(row.param.seconds * 1000)) + "_ms";
                         });

}  // namespace
}  // namespace engine::test
