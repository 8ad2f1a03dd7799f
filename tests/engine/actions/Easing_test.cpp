// Easing curves at known points, and easings wrapped around actions.
//
// Expected values come from the closed forms by hand: the elastic sine lands on
// ±1/2 or 1 at these points, the bounce parabolas on sixteenths, and back-in-out's
// overshoot s = 1.70158 × 1.525 gives (0.5² · ((s + 1)·0.5 − s)) / 2 at t = 0.25.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "FrameStepper.h"

namespace engine::test {
namespace {

// Checks the easing curves in two ways: as bare functions of t against a table of known points,
// and as wrappers whose eased fraction drives an action on a node. A table row names its curve by
// a string, evaluate turns that name into a call, and the parameterized test compares the result
// with the row's expected value. The wrapper tests start an action on a fresh node and step it by
// whole frames, so 60 steps make one second.
struct CurvePoint {
    const char* curve;
    float t;
    double expected;
};
void PrintTo(const CurvePoint& c, std::ostream* os) { *os << c.curve << "_at_" << c.t; }

// A name that matches no branch ends in backInOut, so a new curve needs its own branch before its
// rows mean anything.
float evaluate(const CurvePoint& p) {
    std::string name = p.curve;
    if (name == "elastic0.3") return easing::elasticOut(p.t, 0.3f);
    if (name == "elastic1.0") return easing::elasticOut(p.t, 1.0f);
    if (name == "bounce") return easing::bounceOut(p.t);
    return easing::backInOut(p.t);
}

constexpr double kOvershoot = 1.70158 * 1.525;
// With s = 2.5949 this is 0.25 · (1.7975 − 2.5949) / 2, about −0.0997: a quarter of the way in,
// the curve lies a tenth below its start.
const double kBackAtQuarter = 0.25 * ((kOvershoot + 1) * 0.5 - kOvershoot) / 2;

class EasingCurve : public ::testing::TestWithParam<CurvePoint> {};

TEST_P(EasingCurve, HitsKnownValue) {
    const CurvePoint& p = GetParam();
    EXPECT_NEAR(evaluate(p), p.expected, 2e-6) << p.curve << " at " << p.t;
}

// The bounce row at 0.5 sits 1/22 from the low point of a parabola resting on 0.75, so it adds
// 7.5625 / 22² and gives 0.765625. The back row at 0.75 mirrors the one at 0.25.
INSTANTIATE_TEST_SUITE_P(
    Easing, EasingCurve,
    ::testing::Values(CurvePoint{"elastic0.3", 0.0f, 0.0},
                      CurvePoint{"elastic0.3", 0.25f, 1 - std::pow(2.0, -2.5) / 2},
                      CurvePoint{"elastic0.3", 0.5f, 1 + std::pow(2.0, -5.0) / 2},
                      CurvePoint{"elastic0.3", 0.75f, 1 + std::pow(2.0, -7.5)},
                      CurvePoint{"elastic0.3", 1.0f, 1.0}, CurvePoint{"elastic1.0", 0.0f, 0.0},
                      CurvePoint{"elastic1.0", 0.25f, 1.0},
                      CurvePoint{"elastic1.0", 0.5f, 1 + std::pow(2.0, -5.0)},
                      CurvePoint{"elastic1.0", 0.75f, 1.0}, CurvePoint{"elastic1.0", 1.0f, 1.0},
                      CurvePoint{"bounce", 0.0f, 0.0}, CurvePoint{"bounce", 0.25f, 7.5625 / 16},
                      CurvePoint{"bounce", 0.5f, 0.75 + 7.5625 / 484},
                      CurvePoint{"bounce", 0.75f, 0.9375 + 7.5625 * 9 / 1936},
                      CurvePoint{"bounce", 1.0f, 1.0}, CurvePoint{"back", 0.0f, 0.0},
                      CurvePoint{"back", 0.25f, kBackAtQuarter}, CurvePoint{"back", 0.5f, 0.5},
                      CurvePoint{"back", 0.75f, 1 - kBackAtQuarter}, CurvePoint{"back", 1.0f, 1.0}),
    [](const auto& row) {
        // GoogleTest allows only letters, digits and underscores here, and names must be unique,
        // so t is written in hundredths: elastic0.3 at 0.25 becomes elastic0_3_at_25.
        std::string name =
            std::string(row.param.curve) + "_at_" + std::to_string(int(row.param.t * 100));
        for (char& ch : name)
            if (ch == '.') ch = '_';
        return name;
    });

TEST(Easing, BackInOutDipsBelowZeroAndOvershootsOne) {
    EXPECT_LT(easing::backInOut(0.2f), 0.0f);
    EXPECT_GT(easing::backInOut(0.8f), 1.0f);
}

TEST(EaseAction, FeedsTheEasedFractionAndLandsExactly) {
    Ref<Node> node = makeTestNode();  // at (100, 50)
    ActionRef eased = EaseBackInOut(MoveTo(1, {200, 50}));
    EXPECT_DOUBLE_EQ(eased->duration(), 1.0);
    eased->startWithTarget(node.get());
    stepFrames(*eased, 15);
    // 15 of 60 frames is t = 0.25, so x is near 100 − 9.97 = 90.03.
    EXPECT_NEAR(node->position().x, 100 + 100 * kBackAtQuarter, 1e-3);
    EXPECT_LT(node->position().x, 100);  // backs off first
    stepFrames(*eased, 45);
    EXPECT_EQ(node->position(), Vec2(200, 50));
    EXPECT_TRUE(eased->isDone());
}

TEST(EaseAction, ElasticPeriodShapesTheMove) {
    Ref<Node> node = makeTestNode();
    ActionRef eased = EaseElasticOut(MoveTo(0.8, {100, 150}), 1.0f);
    eased->startWithTarget(node.get());
    stepFrames(*eased, 24);  // t = 0.5
    // The eased fraction is 1.03125 here, so y is 153.125, already past the goal of 150.
    EXPECT_NEAR(node->position().y, 50 + 100 * (1 + std::pow(2.0, -5.0)), 1e-3);
    EXPECT_EQ(framesUntilDone(*eased, 100), 24);
    EXPECT_EQ(node->position(), Vec2(100, 150));
}

TEST(EaseAction, BounceOutOnScale) {
    Ref<Node> node = makeTestNode();
    ActionRef eased = EaseBounceOut(ScaleTo(1, 0.0f));
    eased->startWithTarget(node.get());
    stepFrames(*eased, 15);
    EXPECT_NEAR(node->scaleX(), 1 - 7.5625 / 16, 1e-5);
}

TEST(EaseAction, DrivesACompositeForward) {
    Ref<Node> node = makeTestNode();
    int calls = 0;
    ActionRef eased = EaseBackInOut(Sequence({MoveBy(0.5, {10, 0}), CallFunc([&] { ++calls; })}));
    eased->startWithTarget(node.get());
    // The back curve gives fractions below 0 and above 1 on the way, yet the sequence must still
    // last its 30 frames and call back once.
    EXPECT_EQ(framesUntilDone(*eased, 100), 30);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(node->position().x, 110, 1e-3);
}

}  // namespace
}  // namespace engine::test
