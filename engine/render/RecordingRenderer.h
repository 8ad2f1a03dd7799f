// RecordingRenderer.h — a renderer that rasterises nothing and keeps what it got.
//
// For tests and benchmarks: a frame's visit and batching run exactly as on screen,
// and each batch is kept as a summary (texture, blend, triangle count) plus, when
// asked, its vertices, so tests can check what was drawn where.
#pragma once

#include <vector>

#include "engine/render/BatchingRenderer.h"

namespace engine {

struct BatchRecord {
    Texture* texture = nullptr;
    BlendMode blend = BlendMode::Normal;
    int triangles = 0;
    std::vector<Vertex> vertices;   // three per triangle; only when keeping vertices
};

class RecordingRenderer : public BatchingRenderer {
public:
    explicit RecordingRenderer(bool keepVertices = true) : keepVertices_(keepVertices) {}

    // Batches of the last (or current) frame, in drawing order.
    const std::vector<BatchRecord>& batches() const { return batches_; }
    int triangleCount() const;
    int frames() const { return frames_; }

protected:
    void startFrame() override;
    void flushBatch(const Batch& batch) override;
    void finishFrame() override { ++frames_; }

private:
    bool keepVertices_;
    std::vector<BatchRecord> batches_;
    int frames_ = 0;
};

}  // namespace engine
