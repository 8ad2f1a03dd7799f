// TriangleClip.h — keeps rasterisers away from what cannot show.
//
// A triangle whose box misses the visible area is dropped; one that reaches far
// beyond it (a node scaled by millions, a picture thousands of pixels across) is cut
// to a margin around the area, which draws the same visible pixels because texture
// coordinates and colours vary linearly across a triangle. Triangles within the
// margin — everything a normal frame draws — pass untouched, so their pictures do not
// move by a rounding.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

class TriangleClip {
public:
    // Largest polygon a triangle cut by four edges can become.
    static constexpr int kMaxCorners = 7;

    enum class Fate { Keep, Drop, Cut };

    // `visible`: the drawing area of the output; the margin extends it by its own
    // width and height on every side.
    explicit TriangleClip(const Rect& visible);

    // Keep: inside the margin. Drop: misses the visible area, or a corner is not a
    // finite number. Cut: crosses the margin.
    Fate fateOf(const Vertex& a, const Vertex& b, const Vertex& c) const;

    // The part of the triangle inside the margin, as a convex polygon in order;
    // returns its corner count (0, or 3 to kMaxCorners).
    int cut(const Vertex& a, const Vertex& b, const Vertex& c, Vertex out[kMaxCorners]) const;

private:
    float visibleMinX_, visibleMinY_, visibleMaxX_, visibleMaxY_;
    float marginMinX_, marginMinY_, marginMaxX_, marginMaxY_;
};

}  // namespace engine
