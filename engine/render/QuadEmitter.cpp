// QuadEmitter.cpp — corners bottom-left, bottom-right, top-right, top-left.
#include "engine/render/QuadEmitter.h"

namespace engine {
namespace {

// Maps a node-space rectangle to four equally tinted vertices and submits them in one
// drawTriangles call. The corners run around the rectangle, so these indices split it along the
// bottom-left to top-right diagonal, with corners 0 and 2 shared by both triangles.
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

Vertex corner(const AffineTransform& m, float x, float y, float u, float v, Color4B tint) {
    const Vec2 p = m.apply(Vec2(x, y));
    Vertex out;
    out.x = p.x;
    out.y = p.y;
    out.r = tint.r;
    out.g = tint.g;
    out.b = tint.b;
    out.a = tint.a;
    out.u = u;
    out.v = v;
    return out;
}

}  // namespace

Color4B tintOf(Color3B color, uint8_t opacity) { return {color.r, color.g, color.b, opacity}; }

void emitQuad(Renderer& renderer, Texture* texture, BlendMode blend,
              const AffineTransform& nodeToWorld, const Rect& local, const UvRect& uv,
              Color4B tint) {
    if (tint.a == 0) return;   // both blends weigh the source by its alpha
    // Local y grows up but v grows down, so minY pairs with uv.bottom and maxY with uv.top;
    // swapping them would flip the picture.
    const Vertex corners[4] = {
        corner(nodeToWorld, local.minX(), local.minY(), uv.left, uv.bottom, tint),
        corner(nodeToWorld, local.maxX(), local.minY(), uv.right, uv.bottom, tint),
        corner(nodeToWorld, local.maxX(), local.maxY(), uv.right, uv.top, tint),
        corner(nodeToWorld, local.minX(), local.maxY(), uv.left, uv.top, tint),
    };
    renderer.drawTriangles(texture, blend, corners, 4, kQuadIndices, 6);
}

}  // namespace engine
