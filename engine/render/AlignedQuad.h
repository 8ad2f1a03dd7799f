// AlignedQuad.h — the rectangles of a batch that a plain copy can draw.
//
// A sprite that is neither turned nor sheared reaches the renderer as two triangles
// (QuadEmitter's corner order) whose edges run along the axes, whose texture
// coordinates run along the same axes and whose corners share one colour. Such a
// quad is one rectangle of the picture copied, scaled and perhaps mirrored, onto a
// rectangle of the output: a backend with a fast copy can draw it without
// rasterising triangles.
#pragma once

#include <cstddef>

#include "engine/core/Geometry.h"
#include "engine/render/BatchingRenderer.h"

namespace engine {

struct AlignedQuad {
    // Drawing coordinates of the corners: left < right, bottom < top.
    float left = 0, bottom = 0, right = 0, top = 0;
    // Texture coordinates of the picture's rectangle: uLeft < uRight, vTop < vBottom
    // (v grows down).
    float uLeft = 0, vTop = 0, uRight = 0, vBottom = 0;
    bool mirrorX = false;   // the picture's left edge lands on the right
    bool mirrorY = false;   // the picture's top edge lands at the bottom
    Color4B tint;
};

// Whether the two triangles starting at `firstIndex` (six indices) of `batch` form an
// aligned quad; fills `quad` when they do.
bool alignedQuadAt(const Batch& batch, size_t firstIndex, AlignedQuad& quad);

}  // namespace engine
