// Frame deltas: the fixed step, and the real clock's first frame, resume and
// hitch clamp, driven by a fake time source.
#include <gtest/gtest.h>

#include "engine/platform/Clock.h"

using namespace engine;

namespace {

TEST(ClockTest, FixedStepAlwaysGivesTheStep) {
    Clock clock = Clock::fixedStep(1.0 / 60.0);
    for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(clock.nextFrameDelta(), 1.0 / 60.0);
    clock.markResumed();
    EXPECT_DOUBLE_EQ(clock.nextFrameDelta(), 1.0 / 60.0);
    EXPECT_EQ(clock.mode(), Clock::Mode::FixedStep);
}

TEST(ClockTest, RealClockZeroOnFirstAndResumedFramesAndClampsHitches) {
    double now = 100.0;
    Clock clock = Clock::real([&] { return now; });
    struct Step { double advance; bool resumed; double expected; };
    const Step steps[] = {
        {0.0, false, 0.0},     // first frame
        {0.016, false, 0.016},
        {0.5, false, 0.1},     // hitch clamped
        {30.0, true, 0.0},     // first frame after resume
        {0.02, false, 0.02},
    };
    for (const Step& s : steps) {
        now += s.advance;
        if (s.resumed) clock.markResumed();
        EXPECT_NEAR(clock.nextFrameDelta(), s.expected, 1e-9);
    }
}

}  // namespace
