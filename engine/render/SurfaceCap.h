// SurfaceCap.h — the largest drawing output a backend takes on.
//
// A host may report a surface far larger than a child's device can fill each frame
// (16384 x 16384 is 1 GiB of pixels). A backend draws at most at the size its device
// reports it can (a GL context's viewport and renderbuffer limits) and within a pixel
// budget; a larger report keeps its shape and is drawn at the largest size that fits,
// with one log line. Only the drawing output is capped: the view, and so the mapping
// of touches, keeps the host's pixels, and drawing coordinates are design points.
#pragma once

#include <climits>

namespace engine {

struct SurfaceLimits {
    int maxWidth = INT_MAX;
    int maxHeight = INT_MAX;
    long long maxPixels = 0;  // 0: the budget below
};

struct SurfaceSize {
    int width = 0, height = 0;
    bool operator==(const SurfaceSize& o) const { return width == o.width && height == o.height; }
    bool operator!=(const SurfaceSize& o) const { return !(*this == o); }
};

// 4096 x 4096 (64 MiB of RGBA): above every phone and tablet screen and a 4K monitor.
constexpr long long kDefaultSurfacePixelBudget = 4096LL * 4096LL;

// The pixel budget in force; tests lower it to see a cap without drawing a huge frame.
long long surfacePixelBudget();
void setSurfacePixelBudget(long long pixels);  // 0 or less: the default

// (width, height) itself when it fits, else the largest size of (nearly) the same
// shape that does, each side at least 1. Sizes of 0 or less are returned unchanged.
SurfaceSize capSurface(int width, int height, const SurfaceLimits& limits);

// capSurface, logging one line naming `who` when the size had to be cut.
SurfaceSize capSurfaceLogged(const char* who, int width, int height, const SurfaceLimits& limits);

}  // namespace engine
