// SkeletonClipper.h — cuts triangles to the polygon of a clipping attachment, on the
// CPU, so every renderer backend shows the mask the same way.
//
// The clip polygon (any simple polygon, either winding) is split into triangles by
// ear clipping; each drawn triangle is cut against each of them (convex, so one
// Sutherland–Hodgman pass per edge) and the pieces are fanned back into triangles.
// Positions and texture coordinates are interpolated; colours are kept per vertex
// of the piece (a slot's vertices share one colour).
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class SkeletonClipper {
public:
    // Ear clipping takes time with the cube of the point count; masks drawn by hand
    // have a few dozen points.
    static constexpr size_t kMaxPoints = 512;

    // `polygon`: x, y pairs in the same space as the vertices to be clipped. False
    // (and no clipping) for fewer than three points or more than kMaxPoints.
    bool begin(const std::vector<float>& polygon);
    void end() { pieces_.clear(); }
    bool active() const { return !pieces_.empty(); }

    // Replaces the triangle list by the parts inside the polygon.
    void clip(const Vertex* vertices, const int* indices, int indexCount, std::vector<Vertex>& outVertices,
              std::vector<int>& outIndices) const;

private:
    struct Point {
        float x, y;
    };
    std::vector<std::vector<Point>> pieces_;   // counter-clockwise triangles
};

}  // namespace engine
