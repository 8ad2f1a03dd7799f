// TriangleSplit.h — cuts large triangles into smaller ones with the same picture.
//
// SDL 2.26's software triangle filler overflows its fixed-point arithmetic on large
// textured triangles (a 1024 x 768 picture stretched over a 1136 x 640 surface
// crashes it). Triangles whose edges span more than `maxEdgePixels` on the output
// are halved along every edge, recursively, which draws the same picture.
#pragma once

#include "engine/render/BatchingRenderer.h"

namespace engine {

// `fx`, `fy`: output pixels per drawing unit. Returns `in` itself when nothing needs
// cutting, else `scratch` filled with the cut triangles.
const Batch& splitLargeTriangles(const Batch& in, Batch& scratch, float fx, float fy,
                                 float maxEdgePixels);

}  // namespace engine
