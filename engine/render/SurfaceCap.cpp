// SurfaceCap.cpp — scaling an oversized surface down to the limits, keeping its shape.
#include "engine/render/SurfaceCap.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/platform/Log.h"

namespace engine {
namespace {

// Shared by the whole process and read afresh on each cap whose limits leave maxPixels at 0, so a
// change affects later calls only.
long long gBudget = kDefaultSurfacePixelBudget;

// The parameters widen int sides before multiplying; 65536 x 65536 would overflow a 32-bit int.
long long pixelsOf(long long w, long long h) { return w * h; }

}  // namespace

long long surfacePixelBudget() { return gBudget; }
void setSurfacePixelBudget(long long pixels) {
    gBudget = pixels > 0 ? pixels : kDefaultSurfacePixelBudget;
}

SurfaceSize capSurface(int width, int height, const SurfaceLimits& limits) {
    if (width <= 0 || height <= 0) return {width, height};
    const long long budget = limits.maxPixels > 0 ? limits.maxPixels : surfacePixelBudget();
    // At least 1, because std::clamp below needs its upper bound no smaller than its lower one.
    const int maxW = std::max(1, limits.maxWidth), maxH = std::max(1, limits.maxHeight);
    if (width <= maxW && height <= maxH && pixelsOf(width, height) <= budget)
        return {width, height};
    // Area shrinks with the square of the factor, hence the root: 16384 x 16384 under a budget of
    // 4096 x 4096 gives 0.25.
    double f = std::min({1.0, double(maxW) / width, double(maxH) / height,
                         std::sqrt(double(budget) / (double(width) * height))});
    // Flooring can reach 0 on a thin surface, and lifting that side to 1 can exceed the budget:
    // 100 x 1 with budget 25 becomes 50 x 1, which the loop trims to 25 x 1.
    SurfaceSize out{std::clamp(int(std::floor(width * f)), 1, maxW),
                    std::clamp(int(std::floor(height * f)), 1, maxH)};
    // Rounding may leave a pixel row over the budget: give up rows of the longer side.
    while (pixelsOf(out.width, out.height) > budget && (out.width > 1 || out.height > 1)) {
        if (out.width >= out.height)
            --out.width;
        else
            --out.height;
    }
    return out;
}

SurfaceSize capSurfaceLogged(const char* who, int width, int height, const SurfaceLimits& limits) {
    const SurfaceSize out = capSurface(width, height, limits);
    // Sizes of 0 or less also leave here, unlogged.
    if (out == SurfaceSize{width, height}) return out;
    const long long budget = limits.maxPixels > 0 ? limits.maxPixels : surfacePixelBudget();
    char device[64] = "no device limit";
    if (limits.maxWidth < INT_MAX || limits.maxHeight < INT_MAX)
        std::snprintf(device, sizeof device, "the device draws at most %d x %d", limits.maxWidth,
                      limits.maxHeight);
    log("%s: a surface of %d x %d is more than is drawn (%s, the budget is %lld pixels); "
        "drawn at %d x %d",
        who, width, height, device, budget, out.width, out.height);
    return out;
}

}  // namespace engine
