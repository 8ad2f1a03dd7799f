// BatchingRenderer.h — the renderer front end: merges consecutive triangles.
//
// Nodes hand over small triangle lists one at a time; runs that share a texture and
// a blend mode are appended to one batch, and a batch is handed to the backend
// (flushBatch) when the texture or blend changes, or when the frame ends. Given the
// visible area, the front end also drops and cuts triangles (TriangleClip.h) so that
// no backend rasterises what cannot show or sees coordinates from far outside, and it
// drops triangles without area (a node at scale 0) before they split a batch. Backends
// — the SDL rasteriser and the recording one for tests and benchmarks — only ever
// see whole batches, so what batching costs can be measured without rasterising.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/TriangleClip.h"

namespace engine {

// One draw call's worth of triangles; indices refer to `vertices`.
struct Batch {
    Texture* texture = nullptr;
    BlendMode blend = BlendMode::Normal;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

class BatchingRenderer : public Renderer {
public:
    void beginFrame() override;
    void drawTriangles(Texture* texture, BlendMode blend, const Vertex* vertices,
                       int vertexCount, const int* indices, int indexCount) override;
    void endFrame() override;

    // Hands the pending batch to the backend now (e.g. before reading pixels back).
    void flush();

    // The drawing-coordinate area the output shows; triangles are dropped or cut
    // against it from then on. Without one, every triangle passes as given.
    void setVisibleArea(const Rect& area);

protected:
    // Called at the start of each frame, before any batch (clearing, stats).
    virtual void startFrame() {}
    virtual void flushBatch(const Batch& batch) = 0;
    // Called after the last batch of the frame (presenting).
    virtual void finishFrame() {}

private:
    int openRun(Texture* texture, BlendMode blend, const Vertex* vertices, int vertexCount);
    void appendCut(const Vertex& a, const Vertex& b, const Vertex& c);

    Batch pending_;
    std::optional<TriangleClip> clip_;
};

}  // namespace engine
