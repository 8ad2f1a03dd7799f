// SurfaceCap_test.cpp — how far an oversized surface is cut, and that it keeps its shape.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/SurfaceCap.h"

namespace {

using engine::SurfaceLimits;
using engine::SurfaceSize;

// Checks how capSurface shrinks a size to fit a width limit, a height limit and a pixel budget
// together. A table pins exact results, a sweep over many shapes checks the bounds and the
// proportions, and the last test goes through the process-wide budget, which it must put back for
// whatever runs after it.
TEST(SurfaceCap, CutsToTheTightestLimitAndKeepsTheShape) {
    struct Case {
        const char* what;
        int width, height;
        SurfaceLimits limits;
        SurfaceSize expected;
    };
    // Where the budget decides, both sides shrink by the square root of budget over area and round
    // down: 16384 x 8192 is 8 times over, so 16384 / 2.828 gives 5792 and 8192 / 2.828 gives 2896.
    // A budget of 1LL << 40 is out of reach and leaves the decision to the side limits.
    const Case cases[] = {
        {"fits: unchanged", 1136, 640, {16384, 16384, 4096LL * 4096}, {1136, 640}},
        {"exactly the budget", 4096, 4096, {16384, 16384, 4096LL * 4096}, {4096, 4096}},
        {"the issue's 16384 square, by the budget",
         16384,
         16384,
         {16384, 16384, 4096LL * 4096},
         {4096, 4096}},
        {"wide, by the budget", 16384, 8192, {16384, 16384, 4096LL * 4096}, {5792, 2896}},
        {"by the viewport's width", 8000, 1000, {4096, 4096, 1LL << 40}, {4096, 512}},
        {"by the viewport's height", 1000, 8000, {8192, 2000, 1LL << 40}, {250, 2000}},
        {"one pixel high stays one high", 100000, 1, {16384, 16384, 1LL << 40}, {16384, 1}},
        {"nothing to draw is left alone", 0, 0, {16, 16, 256}, {0, 0}},
    };
    for (const Case& c : cases) {
        const SurfaceSize got = engine::capSurface(c.width, c.height, c.limits);
        EXPECT_EQ(got.width, c.expected.width) << c.what;
        EXPECT_EQ(got.height, c.expected.height) << c.what;
    }
}

TEST(SurfaceCap, NeverExceedsAnyLimitWhateverTheShape) {
    const SurfaceLimits limits{3000, 2000, 1'000'003};
    for (int w = 1; w <= 40000; w = w * 3 + 7)
        for (int h = 1; h <= 40000; h = h * 5 + 3) {
            const SurfaceSize got = engine::capSurface(w, h, limits);
            ASSERT_GE(got.width, 1);
            ASSERT_GE(got.height, 1);
            ASSERT_LE(got.width, std::min(w, limits.maxWidth)) << w << " x " << h;
            ASSERT_LE(got.height, std::min(h, limits.maxHeight)) << w << " x " << h;
            ASSERT_LE(static_cast<long long>(got.width) * got.height, limits.maxPixels)
                << w << " x " << h;
            // The shape survives to within a pixel of the short side.
            if (got.width > 1 && got.height > 1 && (got.width != w || got.height != h)) {
                // Rounding to whole pixels bends the ratio more the shorter the short side is, so
                // the tolerance is relative: 15% at 10 pixels, 1.5% at 100.
                EXPECT_NEAR(double(got.width) / got.height, double(w) / h,
                            double(w) / h * (1.5 / std::min(got.width, got.height)))
                    << w << " x " << h;
            }
        }
}

TEST(SurfaceCap, TheBudgetInForceIsTheDefaultUnlessSet) {
    EXPECT_EQ(engine::surfacePixelBudget(), engine::kDefaultSurfacePixelBudget);
    engine::setSurfacePixelBudget(100);
    // 400 pixels against a budget of 100 is 4 times over, so each side halves.
    EXPECT_EQ(engine::capSurface(40, 10, SurfaceLimits{}), (SurfaceSize{20, 5}));
    // Zero brings the default back.
    engine::setSurfacePixelBudget(0);
    EXPECT_EQ(engine::surfacePixelBudget(), engine::kDefaultSurfacePixelBudget);
}

}  // namespace
