// TriangleClip.cpp — box tests, and Sutherland–Hodgman against the margin's edges.
//
// Crossings are computed in double precision: corners may sit at 1e11 while the
// margin is a few thousand units wide.
#include "engine/render/TriangleClip.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

struct Box {
    float minX, minY, maxX, maxY;
};

// The smallest upright box around three corners. Both tests in fateOf work on this box and not on
// the triangle, so a slanted triangle that only passes near the visible area may still be kept or
// cut.
Box boxOf(const Vertex& a, const Vertex& b, const Vertex& c) {
    return {std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::max({a.x, b.x, c.x}),
            std::max({a.y, b.y, c.y})};
}

bool finite(const Vertex& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.u) && std::isfinite(v.v);
}

// With t in 0..1 the result lies between a and b, so the cast cannot wrap. Subtracting in double
// lets b be smaller than a. For 10 and 20 at t = 0.25, 12.5 rounds to 13.
uint8_t mixChannel(uint8_t a, uint8_t b, double t) {
    return static_cast<uint8_t>(std::lround(a + (static_cast<double>(b) - a) * t));
}

Vertex mix(const Vertex& a, const Vertex& b, double t) {
    Vertex m;
    m.x = static_cast<float>(a.x + (static_cast<double>(b.x) - a.x) * t);
    m.y = static_cast<float>(a.y + (static_cast<double>(b.y) - a.y) * t);
    m.u = static_cast<float>(a.u + (static_cast<double>(b.u) - a.u) * t);
    m.v = static_cast<float>(a.v + (static_cast<double>(b.v) - a.v) * t);
    m.r = mixChannel(a.r, b.r, t);
    m.g = mixChannel(a.g, b.g, t);
    m.b = mixChannel(a.b, b.b, t);
    m.a = mixChannel(a.a, b.a, t);
    return m;
}

// One edge of the margin: keeps the side where `coordinate(v) * sign <= limit * sign`.
struct Edge {
    bool onX;
    double limit;
    double sign;   // +1 keeps what is below the limit, -1 what is above
    double distance(const Vertex& v) const {
        // With a lower limit of -100 and sign -1, x = -150 gives 50 (outside) and x = -40 gives
        // -60 (inside).
        return ((onX ? v.x : v.y) - limit) * sign;   // <= 0: inside
    }
};

int clipAgainst(const Edge& edge, const Vertex* in, int count, Vertex* out) {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        const Vertex& from = in[i];
        // The index wraps, so the side from the last corner back to the first is clipped too.
        const Vertex& to = in[(i + 1) % count];
        const double df = edge.distance(from), dt = edge.distance(to);
        if (df <= 0) out[n++] = from;
        // Exactly one end is inside here, so df - dt cannot be zero. With df = -30 and dt = 10, t
        // is 0.75.
        if ((df <= 0) != (dt <= 0)) out[n++] = mix(from, to, df / (df - dt));
    }
    return n;
}

}  // namespace

// The margin is three times the visible area each way: a visible x range of 0..800 gives
// -800..1600.
TriangleClip::TriangleClip(const Rect& visible)
    : visibleMinX_(visible.minX()),
      visibleMinY_(visible.minY()),
      visibleMaxX_(visible.maxX()),
      visibleMaxY_(visible.maxY()),
      marginMinX_(visible.minX() - visible.size.width),
      marginMinY_(visible.minY() - visible.size.height),
      marginMaxX_(visible.maxX() + visible.size.width),
      marginMaxY_(visible.maxY() + visible.size.height) {}

TriangleClip::Fate TriangleClip::fateOf(const Vertex& a, const Vertex& b, const Vertex& c) const {
    // This comes first because comparisons with NaN are false, which would make the box tests
    // meaningless.
    if (!finite(a) || !finite(b) || !finite(c)) return Fate::Drop;
    const Box box = boxOf(a, b, c);
    if (box.maxX < visibleMinX_ || box.minX > visibleMaxX_ || box.maxY < visibleMinY_ ||
        box.minY > visibleMaxY_)
        return Fate::Drop;
    if (box.minX >= marginMinX_ && box.maxX <= marginMaxX_ && box.minY >= marginMinY_ &&
        box.maxY <= marginMaxY_)
        return Fate::Keep;
    return Fate::Cut;
}

int TriangleClip::cut(const Vertex& a, const Vertex& b, const Vertex& c,
                      Vertex out[kMaxCorners]) const {
    const Edge edges[4] = {{true, marginMinX_, -1}, {true, marginMaxX_, 1},
                           {false, marginMinY_, -1}, {false, marginMaxY_, 1}};
    // Each edge adds at most one corner: 3, 4, 5, 6, 7.
    Vertex ping[kMaxCorners] = {a, b, c};
    Vertex pong[kMaxCorners];
    int count = 3;
    Vertex* from = ping;
    Vertex* to = pong;
    for (const Edge& edge : edges) {
        count = clipAgainst(edge, from, count, to);
        // Fewer than three corners enclose nothing. `out` is not written in that case.
        if (count < 3) return 0;
        // `from` now holds the newest polygon, which the next edge reads and, after the last edge,
        // the final copy.
        std::swap(from, to);
    }
    std::copy(from, from + count, out);
    return count;
}

}  // namespace engine
