// RecordingRenderer.cpp — batch summaries instead of pixels.
#include "engine/render/RecordingRenderer.h"

namespace engine {

// Empties the list as a frame starts; each flushed batch then appends one record, so the totals
// cover a single frame.
void RecordingRenderer::startFrame() { batches_.clear(); }

void RecordingRenderer::flushBatch(const Batch& batch) {
    BatchRecord record;
    record.texture = batch.texture;
    record.blend = batch.blend;
    record.triangles = batch.triangleCount();
    // Indices are expanded: a quad of 4 vertices and 6 indices is kept as 6 vertices.
    if (keepVertices_)
        for (int index : batch.indices) record.vertices.push_back(batch.vertices[index]);
    batches_.push_back(std::move(record));
}

int RecordingRenderer::triangleCount() const {
    int total = 0;
    for (const auto& b : batches_) total += b.triangles;
    return total;
}

}  // namespace engine
