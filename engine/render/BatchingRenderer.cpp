// BatchingRenderer.cpp — appending triangle runs to the open batch.
#include "engine/render/BatchingRenderer.h"

#include "engine/platform/Log.h"

namespace engine {
namespace {

bool validCorner(int index, int vertexCount) { return index >= 0 && index < vertexCount; }

// No area, no pixel: a rasteriser gives a degenerate triangle (a node at scale 0,
// corners in a line) no fragments, so it is dropped before it costs a batch.
bool hasArea(const Vertex& a, const Vertex& b, const Vertex& c) {
    const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    return cross != 0.0f;
}

}  // namespace

void BatchingRenderer::beginFrame() {
    pending_.vertices.clear();
    pending_.indices.clear();
    startFrame();
}

void BatchingRenderer::drawTriangles(Texture* texture, BlendMode blend, const Vertex* vertices,
                                     int vertexCount, const int* indices, int indexCount) {
    if (vertexCount <= 0 || indexCount < 3) return;
    int base = -1;  // where the caller's vertices start in the batch, once one triangle stays
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const int* tri = indices + t;
        // A corner outside the caller's vertices would read another node's corners.
        if (!validCorner(tri[0], vertexCount) || !validCorner(tri[1], vertexCount) ||
            !validCorner(tri[2], vertexCount))
            continue;
        if (!hasArea(vertices[tri[0]], vertices[tri[1]], vertices[tri[2]])) continue;
        const TriangleClip::Fate fate =
            clip_ ? clip_->fateOf(vertices[tri[0]], vertices[tri[1]], vertices[tri[2]])
                  : TriangleClip::Fate::Keep;
        if (fate == TriangleClip::Fate::Drop) continue;
        if (base < 0) base = openRun(texture, blend, vertices, vertexCount);
        if (fate == TriangleClip::Fate::Keep)
            pending_.indices.insert(pending_.indices.end(),
                                    {base + tri[0], base + tri[1], base + tri[2]});
        else if (fate == TriangleClip::Fate::Cut)
            appendCut(vertices[tri[0]], vertices[tri[1]], vertices[tri[2]]);
    }
}

// Starts (or continues) the batch for this texture and blend with the caller's
// vertices; a draw that keeps no triangle never gets here, so it splits no batch.
int BatchingRenderer::openRun(Texture* texture, BlendMode blend, const Vertex* vertices,
                              int vertexCount) {
    if (!pending_.indices.empty() && (pending_.texture != texture || pending_.blend != blend))
        flush();
    pending_.texture = texture;
    pending_.blend = blend;
    const int base = static_cast<int>(pending_.vertices.size());
    pending_.vertices.insert(pending_.vertices.end(), vertices, vertices + vertexCount);
    return base;
}

// The cut polygon is convex: a fan from its first corner covers it.
void BatchingRenderer::appendCut(const Vertex& a, const Vertex& b, const Vertex& c) {
    Vertex corners[TriangleClip::kMaxCorners];
    const int count = clip_->cut(a, b, c, corners);
    const int base = static_cast<int>(pending_.vertices.size());
    pending_.vertices.insert(pending_.vertices.end(), corners, corners + count);
    for (int i = 1; i + 1 < count; ++i)
        pending_.indices.insert(pending_.indices.end(), {base, base + i, base + i + 1});
}

void BatchingRenderer::setVisibleArea(const Rect& area) { clip_.emplace(area); }

void BatchingRenderer::flush() {
#if ENGINE_VALIDATE_ON
    ENGINE_VALIDATE(pending_.indices.size() % 3 == 0, "a batch holds whole triangles");
    for (int index : pending_.indices)
        ENGINE_VALIDATE(index >= 0 && static_cast<size_t>(index) < pending_.vertices.size(),
                        "a batch's indices name its own vertices");
#endif
    if (!pending_.indices.empty()) flushBatch(pending_);
    pending_.vertices.clear();
    pending_.indices.clear();
}

void BatchingRenderer::endFrame() {
    flush();
    finishFrame();
}

}  // namespace engine
