// AlignedQuad.cpp — recognising QuadEmitter's two triangles (corners 0 1 2, 0 2 3:
// bottom-left, bottom-right, top-right, top-left before any mirroring).
#include "engine/render/AlignedQuad.h"

#include <algorithm>

namespace engine {
namespace {

bool sameColour(const Vertex& a, const Vertex& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

}  // namespace

bool alignedQuadAt(const Batch& batch, size_t firstIndex, AlignedQuad& quad) {
    if (firstIndex + 6 > batch.indices.size()) return false;
    const int* i = batch.indices.data() + firstIndex;
    if (i[3] != i[0] || i[4] != i[2]) return false;
    const Vertex& p0 = batch.vertices[i[0]];
    const Vertex& p1 = batch.vertices[i[1]];
    const Vertex& p2 = batch.vertices[i[2]];
    const Vertex& p3 = batch.vertices[i[5]];
    // Edges 0-1 and 3-2 horizontal, 1-2 and 0-3 vertical, on screen and in the picture.
    if (p0.y != p1.y || p3.y != p2.y || p1.x != p2.x || p0.x != p3.x) return false;
    if (p0.v != p1.v || p3.v != p2.v || p1.u != p2.u || p0.u != p3.u) return false;
    if (p0.x == p1.x || p0.y == p3.y || p0.u == p1.u || p0.v == p3.v) return false;
    if (!sameColour(p0, p1) || !sameColour(p0, p2) || !sameColour(p0, p3)) return false;
    quad.left = std::min(p0.x, p1.x);
    quad.right = std::max(p0.x, p1.x);
    quad.bottom = std::min(p0.y, p3.y);
    quad.top = std::max(p0.y, p3.y);
    quad.uLeft = std::min(p0.u, p1.u);
    quad.uRight = std::max(p0.u, p1.u);
    quad.vTop = std::min(p0.v, p3.v);
    quad.vBottom = std::max(p0.v, p3.v);
    // Upright: u grows with x, and v (down the picture) falls as y (up the screen) grows.
    quad.mirrorX = (p1.x > p0.x) != (p1.u > p0.u);
    quad.mirrorY = (p3.y > p0.y) != (p3.v < p0.v);
    quad.tint = {p0.r, p0.g, p0.b, p0.a};
    return true;
}

}  // namespace engine
