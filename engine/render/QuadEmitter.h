// QuadEmitter.h — one textured, tinted rectangle as two triangles.
//
// Shared by every node that draws pictures (sprites, colour layers, label glyphs,
// menu items). The rectangle is given in the node's own space (y up) and mapped
// by the node-to-world transform, so anchor, scale (negative too), rotation and the
// parent chain all come from the transform.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

// Texture coordinates of a picture's sub-rectangle; v grows down, so `top` < `bottom`
// for an upright picture.
struct UvRect {
    float left = 0, top = 0, right = 1, bottom = 1;
};

// Straight-alpha vertex colour of a node: its colour, its opacity as alpha.
Color4B tintOf(Color3B color, uint8_t opacity);

void emitQuad(Renderer& renderer, Texture* texture, BlendMode blend,
              const AffineTransform& nodeToWorld, const Rect& local, const UvRect& uv,
              Color4B tint);

}  // namespace engine
