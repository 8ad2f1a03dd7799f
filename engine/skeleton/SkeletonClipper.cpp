// SkeletonClipper.cpp — ear clipping of the mask, convex clipping of each triangle.
#include "engine/skeleton/SkeletonClipper.h"

#include <cmath>

namespace engine {

namespace {

float cross(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    Vertex v = a;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    return v;
}

}  // namespace

bool SkeletonClipper::begin(const std::vector<float>& polygon) {
    pieces_.clear();
    std::vector<Point> points;
    for (size_t i = 0; i + 1 < polygon.size(); i += 2) points.push_back({polygon[i], polygon[i + 1]});
    if (points.size() < 3 || points.size() > kMaxPoints) return false;
    float area = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Point& p = points[i];
        const Point& q = points[(i + 1) % points.size()];
        area += p.x * q.y - q.x * p.y;
    }
    if (area < 0) std::vector<Point>(points.rbegin(), points.rend()).swap(points);
    // Ear clipping: cut off a convex corner with no other point inside, repeatedly.
    std::vector<Point> rest = points;
    while (rest.size() > 3) {
        bool cut = false;
        const size_t n = rest.size();
        for (size_t i = 0; i < n && !cut; ++i) {
            const Point& a = rest[(i + n - 1) % n];
            const Point& b = rest[i];
            const Point& c = rest[(i + 1) % n];
            if (cross(a.x, a.y, b.x, b.y, c.x, c.y) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + 1) % n || j == (i + n - 1) % n) continue;
                const Point& p = rest[j];
                empty = !(cross(a.x, a.y, b.x, b.y, p.x, p.y) >= 0 && cross(b.x, b.y, c.x, c.y, p.x, p.y) >= 0 &&
                          cross(c.x, c.y, a.x, a.y, p.x, p.y) >= 0);
            }
            if (!empty) continue;
            pieces_.push_back({a, b, c});
            rest.erase(rest.begin() + long(i));
            cut = true;
        }
        if (!cut) break;   // not a simple polygon: keep what was found
    }
    if (rest.size() == 3 && cross(rest[0].x, rest[0].y, rest[1].x, rest[1].y, rest[2].x, rest[2].y) > 0)
        pieces_.push_back(rest);
    return !pieces_.empty();
}

void SkeletonClipper::clip(const Vertex* vertices, const int* indices, int indexCount,
                           std::vector<Vertex>& outVertices, std::vector<int>& outIndices) const {
    outVertices.clear();
    outIndices.clear();
    std::vector<Vertex> polygon, next;
    for (int t = 0; t + 2 < indexCount; t += 3) {
        for (const std::vector<Point>& piece : pieces_) {
            polygon = {vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]};
            for (size_t e = 0; e < piece.size() && !polygon.empty(); ++e) {
                const Point& a = piece[e];
                const Point& b = piece[(e + 1) % piece.size()];
                next.clear();
                for (size_t i = 0; i < polygon.size(); ++i) {
                    const Vertex& p = polygon[i];
                    const Vertex& q = polygon[(i + 1) % polygon.size()];
                    const float dp = cross(a.x, a.y, b.x, b.y, p.x, p.y);
                    const float dq = cross(a.x, a.y, b.x, b.y, q.x, q.y);
                    if (dp >= 0) next.push_back(p);
                    if ((dp >= 0) != (dq >= 0)) next.push_back(lerp(p, q, dp / (dp - dq)));
                }
                polygon.swap(next);
            }
            if (polygon.size() < 3) continue;
            const int base = int(outVertices.size());
            outVertices.insert(outVertices.end(), polygon.begin(), polygon.end());
            for (int i = 1; i + 1 < int(polygon.size()); ++i) {
                outIndices.push_back(base);
                outIndices.push_back(base + i);
                outIndices.push_back(base + i + 1);
            }
        }
    }
}

}  // namespace engine
