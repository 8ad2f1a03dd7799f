/*
 * Quarters the triangles of a batch until no edge spans more than the limit or the depth cap is
 * reached. A first pass looks for an oversized triangle and hands the input back untouched if
 * there is none; otherwise the whole batch, small triangles included, is rewritten into the
 * scratch batch with three vertices of its own per triangle. The scratch batch must not be the
 * input, since it is cleared before the input is read.
 */
#include "engine/render/TriangleSplit.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Bounds the recursion even when an edge is infinitely long: one triangle becomes at most 4^8 =
// 65536 pieces.
constexpr int kMaxDepth = 8;

struct Limits {
    float fx, fy, maxEdge;
};

// Swapping a and b gives the same vertex, so two triangles sharing an edge split it at the same
// point. Channels round halves up: 10 and 13 give 12.
Vertex midpoint(const Vertex& a, const Vertex& b) {
    Vertex m;
    m.x = (a.x + b.x) * 0.5f;
    m.y = (a.y + b.y) * 0.5f;
    m.u = (a.u + b.u) * 0.5f;
    m.v = (a.v + b.v) * 0.5f;
    m.r = static_cast<uint8_t>((a.r + b.r + 1) / 2);
    m.g = static_cast<uint8_t>((a.g + b.g + 1) / 2);
    m.b = static_cast<uint8_t>((a.b + b.b + 1) / 2);
    m.a = static_cast<uint8_t>((a.a + b.a + 1) / 2);
    return m;
}

// The larger of the two axis spans, not the diagonal: 300 by 400 pixels counts as 400.
float edgePixels(const Vertex& a, const Vertex& b, const Limits& lim) {
    return std::max(std::fabs(a.x - b.x) * lim.fx, std::fabs(a.y - b.y) * lim.fy);
}

bool tooLarge(const Vertex& a, const Vertex& b, const Vertex& c, const Limits& lim) {
    return edgePixels(a, b, lim) > lim.maxEdge || edgePixels(b, c, lim) > lim.maxEdge ||
           edgePixels(c, a, lim) > lim.maxEdge;
}

void emit(const Vertex& a, const Vertex& b, const Vertex& c, Batch& out) {
    const int base = static_cast<int>(out.vertices.size());
    out.vertices.push_back(a);
    out.vertices.push_back(b);
    out.vertices.push_back(c);
    out.indices.push_back(base);
    out.indices.push_back(base + 1);
    out.indices.push_back(base + 2);
}

void split(const Vertex& a, const Vertex& b, const Vertex& c, const Limits& lim, int depth,
           Batch& out) {
    if (depth >= kMaxDepth || !tooLarge(a, b, c, lim)) {
        emit(a, b, c, out);
        return;
    }
    const Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    // Three corner pieces, then the middle one, each wound like the parent. With a limit of 300, a
    // 1000 pixel edge goes to 500, then 250, so two levels give 16 triangles.
    split(a, ab, ca, lim, depth + 1, out);
    split(ab, b, bc, lim, depth + 1, out);
    split(ca, bc, c, lim, depth + 1, out);
    split(ab, bc, ca, lim, depth + 1, out);
}

bool anyTooLarge(const Batch& in, const Limits& lim) {
    // Adding to i, not subtracting from the unsigned size, keeps an empty list from wrapping;
    // leftover indices short of a triangle are ignored.
    for (size_t i = 0; i + 2 < in.indices.size(); i += 3) {
        if (tooLarge(in.vertices[in.indices[i]], in.vertices[in.indices[i + 1]],
                     in.vertices[in.indices[i + 2]], lim))
            return true;
    }
    return false;
}

}  // namespace

const Batch& splitLargeTriangles(const Batch& in, Batch& scratch, float fx, float fy,
                                 float maxEdgePixels) {
    const Limits lim{fx, fy, maxEdgePixels};
    if (!anyTooLarge(in, lim)) return in;
    scratch.texture = in.texture;
    scratch.blend = in.blend;
    scratch.vertices.clear();
    scratch.indices.clear();
    for (size_t i = 0; i + 2 < in.indices.size(); i += 3) {
        split(in.vertices[in.indices[i]], in.vertices[in.indices[i + 1]],
              in.vertices[in.indices[i + 2]], lim, 0, scratch);
    }
    return scratch;
}

}  // namespace engine
