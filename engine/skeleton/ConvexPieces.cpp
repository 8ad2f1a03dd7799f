// ConvexPieces.cpp — ear clipping on a linked ring, then merging across diagonals.
#include "engine/skeleton/ConvexPieces.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace engine {

using std::size_t;

namespace {

// Splits a polygon into convex rings of point indices. convexPieces() finds the winding, lists the
// points counter-clockwise and passes them to earTriangles(), which cuts corners off a linked
// ring. mergeConvex() then takes the triangles in order and joins each to an earlier ring where
// the result stays convex, or starts a new ring with it. Every step relies on the
// counter-clockwise order: it gives the sign tests their meaning and makes neighbours run a shared
// edge in opposite directions.
struct Point {
    float x, y;
};

float cross(const Point& a, const Point& b, const Point& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

bool same(const Point& a, const Point& b) { return a.x == b.x && a.y == b.y; }

// Triangles (index triples, counter-clockwise) of a counter-clockwise ring. Only a
// reflex corner can lie inside an ear, so only those are tested; the walk goes on
// from the cut, which keeps it near O(n²) for the masks artists draw.
std::vector<int> earTriangles(const std::vector<Point>& p, const std::vector<int>& order) {
    const int n = int(order.size());
    // prev, next and reflex are indexed by position in the ring; only order leads from there to a
    // point index.
    std::vector<int> prev(order.size(), 0), next(order.size(), 0);
    std::vector<char> reflex(order.size(), 0);
    const auto at = [&](int i) -> const Point& { return p[size_t(order[size_t(i)])]; };
    const auto turn = [&](int i) { return cross(at(prev[size_t(i)]), at(i), at(next[size_t(i)])); };
    for (int i = 0; i < n; ++i) {
        prev[size_t(i)] = (i + n - 1) % n;
        next[size_t(i)] = (i + 1) % n;
    }
    // Straight corners count as reflex too, so they are also tested against ears.
    for (int i = 0; i < n; ++i) reflex[size_t(i)] = turn(i) <= 0;

    const auto isEar = [&](int i) {
        const int a = prev[size_t(i)], c = next[size_t(i)];
        const Point &pa = at(a), &pb = at(i), &pc = at(c);
        for (int j = next[size_t(c)]; j != a; j = next[size_t(j)]) {
            if (!reflex[size_t(j)]) continue;
            const Point& q = at(j);
            // The test below includes the border, so a point lying exactly on one of the ear's
            // corners, as where an outline touches itself, would otherwise block the ear.
            if (same(q, pa) || same(q, pb) || same(q, pc)) continue;
            if (cross(pa, pb, q) >= 0 && cross(pb, pc, q) >= 0 && cross(pc, pa, q) >= 0)
                return false;
        }
        return true;
    };

    std::vector<int> triangles;
    int remaining = n, i = 0, misses = 0;
    // misses counts the corners passed since the last cut. Once it exceeds the corners left, a
    // whole round has found no ear, and the loop ends even for a polygon that crosses itself.
    while (remaining > 3 && misses <= remaining) {
        const float t = turn(i);
        const int a = prev[size_t(i)], c = next[size_t(i)];
        const bool flat = t == 0;  // no area: drop the corner, emit nothing
        if (!flat && (t < 0 || !isEar(i))) {
            i = c;
            ++misses;
            continue;
        }
        if (!flat)
            triangles.insert(triangles.end(),
                             {order[size_t(a)], order[size_t(i)], order[size_t(c)]});
        next[size_t(a)] = c;
        prev[size_t(c)] = a;
        --remaining;
        // A cut changes the turn at its two neighbours only, so no other reflex mark needs
        // renewing.
        reflex[size_t(a)] = turn(a) <= 0;
        reflex[size_t(c)] = turn(c) <= 0;
        i = a;
        misses = 0;
    }
    // If the loop gave up early, more than three corners remain and no closing triangle is added.
    if (remaining == 3 && turn(i) > 0)
        triangles.insert(triangles.end(), {order[size_t(prev[size_t(i)])], order[size_t(i)],
                                           order[size_t(next[size_t(i)])]});
    return triangles;
}

uint64_t edgeKey(int from, int to) { return (uint64_t(uint32_t(from)) << 32) | uint32_t(to); }

// Hertel–Mehlhorn style: a triangle joins the piece across one of its edges when
// the three corners the join touches stay convex.
std::vector<std::vector<int>> mergeConvex(const std::vector<Point>& p,
                                          const std::vector<int>& triangles) {
    std::vector<std::vector<int>> rings;
    std::unordered_map<uint64_t, int> owner;  // directed ring edge → ring
    owner.reserve(triangles.size() * 2);
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        bool merged = false;
        for (int e = 0; e < 3 && !merged; ++e) {
            const int u = triangles[t + size_t(e)], v = triangles[t + size_t(e + 1) % 3];
            const int w = triangles[t + size_t(e + 2) % 3];
            // The neighbour holds this edge reversed, hence the lookup of v to u.
            const auto found = owner.find(edgeKey(v, u));
            if (found == owner.end()) continue;
            const int r = found->second;
            std::vector<int>& ring = rings[size_t(r)];
            const size_t m = ring.size();
            size_t k = 0;
            while (k < m && !(ring[k] == v && ring[(k + 1) % m] == u)) ++k;
            if (k == m) continue;
            const int before = ring[(k + m - 1) % m], after = ring[(k + 2) % m];
            const Point &pv = p[size_t(v)], &pu = p[size_t(u)], &pw = p[size_t(w)];
            // Joining changes the ring's corners at v and u, so these are checked with their new
            // neighbour w. Zero passes, so straight corners are allowed.
            if (cross(p[size_t(before)], pv, pw) < 0 || cross(pw, pu, p[size_t(after)]) < 0)
                continue;
            // Puts w between v and u: ring 0, 1, 2 and triangle 0, 2, 3 share edge 2 to 0 and
            // become 0, 1, 2, 3. The shared edge is now inside, so it leaves owner and the two
            // outer edges take its place.
            ring.insert(ring.begin() + long(k + 1), w);
            owner.erase(found);
            owner[edgeKey(v, w)] = r;
            owner[edgeKey(w, u)] = r;
            merged = true;
        }
        if (merged) continue;
        const int r = int(rings.size());
        rings.push_back({triangles[t], triangles[t + 1], triangles[t + 2]});
        for (int e = 0; e < 3; ++e)
            owner[edgeKey(triangles[t + size_t(e)], triangles[t + size_t(e + 1) % 3])] = r;
    }
    return rings;
}

}  // namespace

float signedArea2(const std::vector<float>& polygon) {
    const size_t n = polygon.size() / 2;
    float area = 0;
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        // Shoelace sum, with the last point paired with the first. A counter-clockwise unit square
        // gives 2.
        area += polygon[i * 2] * polygon[j * 2 + 1] - polygon[j * 2] * polygon[i * 2 + 1];
    }
    return area;
}

ConvexPieces convexPieces(const std::vector<float>& polygon) {
    ConvexPieces pieces;
    const size_t n = polygon.size() / 2;
    if (n < 3) return pieces;
    std::vector<Point> points(n);
    for (size_t i = 0; i < n; ++i) points[i] = {polygon[i * 2], polygon[i * 2 + 1]};
    const float area = signedArea2(polygon);
    if (area == 0) return pieces;
    pieces.winding = area > 0 ? 1 : -1;
    // The walk wants the ring counter-clockwise; the indices stay the polygon's own.
    std::vector<int> order(n);
    // A clockwise polygon is walked backwards: four points give 3, 2, 1, 0.
    for (size_t i = 0; i < n; ++i) order[i] = int(area > 0 ? i : n - 1 - i);
    for (const std::vector<int>& ring : mergeConvex(points, earTriangles(points, order))) {
        pieces.starts.push_back(int(pieces.indices.size()));
        pieces.indices.insert(pieces.indices.end(), ring.begin(), ring.end());
    }
    // The closing entry marks the end of the last ring: rings of 4 and 3 points give starts 0, 4,
    // 7. With no rings it is left out, so count() stays 0.
    if (!pieces.starts.empty()) pieces.starts.push_back(int(pieces.indices.size()));
    return pieces;
}

}  // namespace engine
