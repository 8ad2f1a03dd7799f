// SurfaceCapTouch_test.cpp — a surface beyond the pixel budget is drawn at the cap
// while touches keep the host's pixels: the whole game, launched on GLES.
#include <gtest/gtest.h>

#include "engine/render/RenderBackend.h"
#include "engine/render/SurfaceCap.h"
#include "support/Harness.h"

namespace {

TEST(SurfaceCapTouch, TheGameAnswersTheHostsPixelsWhileDrawingAtTheCap) {
    engine::setSurfacePixelBudget(1136 * 640);
    pellowin::test::HarnessOptions options;
    options.glesRenderer = true;
    options.memorySettings = true;
    options.surfaceWidth = 2272;  // twice the budget's sides
    options.surfaceHeight = 1280;
    {
        pellowin::test::Harness h(options);
        ASSERT_NE(h.renderer(), nullptr);
        EXPECT_EQ(h.renderer()->outputSize(), engine::Size(1136, 640));
        h.advance(6.0);
        ASSERT_EQ(h.runningLayerClass(), "MainScreen");
        h.tapView(2 * 567, 2 * 598);  // the play button, in the host's pixels
        h.advance(1.5);
        EXPECT_EQ(h.runningLayerClass(), "LevelScreen") << "the tap reached the play button";
    }
    engine::setSurfacePixelBudget(0);
}

}  // namespace
