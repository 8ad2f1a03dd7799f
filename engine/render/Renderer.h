// Module render (engine/render; in the README's module table).
// Drawing: the renderer interface and its batching front end, textures and their
// cache, sprites, labels and bitmap fonts, menus, colour layers, render targets, the
// fade transition, PNG reading and writing, and the SDL software backend.
// May use: actions, core and base; SDL2, SDL2_image, zlib (libdeflate when present).
//
// Renderer.h — the one sink the scene-graph visit draws into.
//
// Nodes emit textured, vertex-coloured triangles in drawing coordinates (design
// points, origin bottom-left). The backend maps them to the surface. Batching of
// consecutive triangles that share a texture and blend mode lives here, in the
// front end, not in the nodes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/FrameSink.h"
#include "engine/core/Geometry.h"

namespace engine {

class Texture;

// How a batch's pixels combine with what is drawn behind them. The premultiplied
// modes are for pictures (and vertex colours) whose colour is already multiplied by
// alpha; the others take straight alpha. blendFactors() gives each one's GL pair.
enum class BlendMode { Normal, Additive, Multiply, Screen, PremultipliedNormal, PremultipliedAdditive };

// Source and destination factors as GL enum values (SRC_ALPHA 770, ONE 1, ...).
struct BlendFactors {
    int source, destination;
};
constexpr BlendFactors blendFactors(BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal: return {770, 771};                 // SRC_ALPHA, ONE_MINUS_SRC_ALPHA
        case BlendMode::Additive: return {770, 1};                 // SRC_ALPHA, ONE
        case BlendMode::Multiply: return {774, 771};               // DST_COLOR, ONE_MINUS_SRC_ALPHA
        case BlendMode::Screen: return {1, 769};                   // ONE, ONE_MINUS_SRC_COLOR
        case BlendMode::PremultipliedNormal: return {1, 771};      // ONE, ONE_MINUS_SRC_ALPHA
        case BlendMode::PremultipliedAdditive: return {1, 1};      // ONE, ONE
    }
    return {770, 771};
}
constexpr bool isPremultiplied(BlendMode mode) {
    return mode == BlendMode::PremultipliedNormal || mode == BlendMode::PremultipliedAdditive;
}

struct Vertex {
    float x = 0, y = 0;          // drawing coordinates
    uint8_t r = 255, g = 255, b = 255, a = 255;  // tint × opacity; straight alpha except
                                                 // under the premultiplied blend modes
    float u = 0, v = 0;          // texture coordinates, v grows down
};

class Renderer : public FrameSink {
public:
    ~Renderer() override = default;
    // beginFrame(), the scene's visit, endFrame().
    void drawFrame(Node& scene) override;
    virtual void beginFrame() = 0;
    // `texture` may be null for untextured (colour) triangles. Indices refer to
    // `vertices`; three per triangle.
    virtual void drawTriangles(Texture* texture, BlendMode blend, const Vertex* vertices,
                               int vertexCount, const int* indices, int indexCount) = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine

namespace engine {

// Drops every device-side object of the screen's backend (RenderBackend::current())
// and rebuilds each live one from memory (textures held by the cache or only by
// nodes, font pages, particle textures, render targets), without touching the scene.
// Called when the drawing surface is re-created.
void resetDrawingState();

}  // namespace engine
