// ConvexPieces.h — a simple polygon split into convex pieces, by point index.
//
// Internal to engine/skeleton (the clipper's mask). Ear clipping gives triangles;
// neighbouring triangles are then merged while the union stays convex, so a star
// becomes its spikes and one middle piece instead of twice as many triangles. The
// pieces are index rings into the polygon, which keeps them valid for every affine
// image of it (a mask carried by a moving bone): the split is made once per mask.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

struct ConvexPieces {
    std::vector<int> indices;  // the rings one after another
    std::vector<int> starts;   // where each ring begins; one more entry at the end
    // The sign of the polygon's area when it was split. The rings run
    // counter-clockwise in that polygon, and clockwise in an image of it whose area
    // has the other sign (a mirrored bone).
    int winding = 1;

    std::size_t count() const { return starts.empty() ? 0 : starts.size() - 1; }
    bool empty() const { return count() == 0; }
};

// `polygon`: x, y pairs. Fewer than three points, or no ear at all, give no pieces;
// a polygon that is not simple keeps the pieces found before the ears ran out.
ConvexPieces convexPieces(const std::vector<float>& polygon);

// Signed area × 2 of the polygon (positive counter-clockwise).
float signedArea2(const std::vector<float>& polygon);

}  // namespace engine
