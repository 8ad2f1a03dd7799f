// BatchingRenderer.cpp — appending triangle runs to the open batch.
#include "engine/render/BatchingRenderer.h"

namespace engine {
namespace {

bool validCorner(int index, int vertexCount) { return index >= 0 && index < vertexCount; }

}  // namespace

void BatchingRenderer::beginFrame() {
    pending_.vertices.clear();
    pending_.indices.clear();
    startFrame();
}

void BatchingRenderer::drawTriangles(Texture* texture, BlendMode blend, const Vertex* vertices,
                                     int vertexCount, const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount < 3) return;
    if (!pending_.indices.empty() && (pending_.texture != texture || pending_.blend != blend))
        flush();
    pending_.texture = texture;
    pending_.blend = blend;
    const int base = static_cast<int>(pending_.vertices.size());
    pending_.vertices.insert(pending_.vertices.end(), vertices, vertices + vertexCount);
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const int* tri = indices + t;
        // A corner outside the caller's vertices would read another node's corners.
        if (!validCorner(tri[0], vertexCount) || !validCorner(tri[1], vertexCount) ||
            !validCorner(tri[2], vertexCount))
            continue;
        pending_.indices.insert(pending_.indices.end(),
                                {base + tri[0], base + tri[1], base + tri[2]});
    }
}

void BatchingRenderer::flush() {
    if (!pending_.indices.empty()) flushBatch(pending_);
    pending_.vertices.clear();
    pending_.indices.clear();
}

void BatchingRenderer::endFrame() {
    flush();
    finishFrame();
}

}  // namespace engine
