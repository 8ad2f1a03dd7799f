// SkeletonClipper.cpp — the kept split, the pieces' grid, convex clipping of each triangle.
#include "engine/skeleton/SkeletonClipper.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Cuts a triangle list down to the parts inside a clip polygon. begin() reuses or remakes the
// split into convex pieces, places it as this frame's point rings and files the piece boxes in a
// grid; clip() then takes the pieces near a triangle and drops, copies or cuts it. The tests rest
// on one sign: the cross product is positive when the third point lies left of the line through
// the first two, which is the inner side of a counter-clockwise ring. clip() is const but writes
// shared marks and scratch lists, so calls on one clipper must not overlap.
float cross(float ax, float ay, float bx, float by, float cx, float cy) {
    return (bx - ax) * (cy - ay) - (by - ay) * (cx - ax);
}

// Starts from a copy of the first end, so whatever is not interpolated here, such as colour, is
// taken from `a`.
Vertex lerp(const Vertex& a, const Vertex& b, float t) {
    Vertex v = a;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    return v;
}

// A corner that turns the wrong way by less than float noise of the bone math
// (collinear points of a turned mask) still counts as convex.
bool turnsLeft(float ax, float ay, float bx, float by, float cx, float cy) {
    // The tolerance grows with the squared edge lengths, as the cross product does, so the test
    // gives the same answer at any mask size. Two edges 100 long give d1 + d2 = 20000 and let the
    // cross product fall to -0.2.
    const float d1 = (bx - ax) * (bx - ax) + (by - ay) * (by - ay);
    const float d2 = (cx - bx) * (cx - bx) + (cy - by) * (cy - by);
    return cross(ax, ay, bx, by, cx, cy) >= -1e-5f * (d1 + d2);
}

}  // namespace

int SkeletonClipper::edgeOutside(int piece, float x, float y) const {
    // A fan from the ring's first point: find the wedge by bisection, then test the
    // one edge that closes it — O(log n) for the large middle piece of a star.
    const int first = starts_[size_t(piece)], n = starts_[size_t(piece) + 1] - first;
    const Point* p = points_.data() + first;
    if (cross(p[0].x, p[0].y, p[1].x, p[1].y, x, y) <= 0) return 0;
    // The closing edge runs from p[n - 1] back to p[0], but the spoke is measured from p[0], so
    // the sign is reversed here: zero or more means not inside.
    if (cross(p[0].x, p[0].y, p[n - 1].x, p[n - 1].y, x, y) >= 0) return n - 1;
    int low = 1, high = n - 1;  // cross(p0, p[low]) > 0 and cross(p0, p[high]) < 0
    // Halves the range of spokes until two neighbours enclose the point. With n = 9 the range 1..8
    // closes in at most three tests, and edge `low` then joins those two spokes.
    while (high - low > 1) {
        const int mid = (low + high) / 2;
        if (cross(p[0].x, p[0].y, p[mid].x, p[mid].y, x, y) > 0)
            low = mid;
        else
            high = mid;
    }
    return cross(p[low].x, p[low].y, p[high].x, p[high].y, x, y) > 0 ? -1 : low;
}

bool SkeletonClipper::begin(const std::vector<float>& polygon, const void* mask) {
    // Cleared first so that each `return false` below leaves the clipper inactive, even if the
    // previous mask was accepted.
    active_ = false;
    const size_t n = polygon.size() / 2;
    if (n < 3 || n > kMaxPoints) return false;
    if (signedArea2(polygon) == 0) {
        // Collapsed (a mask keyed to scale 0): nothing shows through it.
        boxes_.clear();
        // An inverted infinite box overlaps nothing. The clipper still becomes active, so
        // everything is hidden, and the kept split stays as it was for the frame in which the mask
        // regains its area.
        box_ = {INFINITY, INFINITY, -INFINITY, -INFINITY};
        active_ = true;
        return true;
    }
    // A null mask is never matched, so such a polygon is split on each call.
    const bool kept = mask && mask == mask_ && n == maskPoints_ && !split_.empty();
    // The pieces are placed here only if the split is kept. A failed attempt leaves the rings half
    // filled, which does no harm because the second attempt below clears them before starting
    // again.
    if (!kept || !placePieces(polygon)) {
        split_ = convexPieces(polygon);
        mask_ = mask;
        maskPoints_ = n;
        ++splits_;
        // A fresh split has to pass the same convexity check. An empty one is not taken as kept by
        // the next begin(), which therefore tries again.
        if (split_.empty() || !placePieces(polygon)) return false;
    }
    buildGrid();
    active_ = true;
    return true;
}

bool SkeletonClipper::placePieces(const std::vector<float>& polygon) {
    const float area = signedArea2(polygon);
    if (area == 0) return false;
    // When the polygon now winds the other way than at the split (a bone with a negative scale),
    // the index rings are walked backwards. A ring 4, 7, 9 is then placed as 9, 7, 4 and stays
    // counter-clockwise, as the inside tests need.
    const bool mirrored = (area > 0 ? 1 : -1) != split_.winding;
    points_.clear();
    starts_.clear();
    boxes_.clear();
    for (size_t r = 0; r < split_.count(); ++r) {
        const int first = split_.starts[r], last = split_.starts[r + 1];
        const size_t start = points_.size();
        starts_.push_back(int(start));
        Box box{INFINITY, INFINITY, -INFINITY, -INFINITY};
        for (int k = 0; k < last - first; ++k) {
            const int index = split_.indices[size_t(mirrored ? last - 1 - k : first + k)];
            const Point p{polygon[size_t(index) * 2], polygon[size_t(index) * 2 + 1]};
            points_.push_back(p);
            box = {std::min(box.minX, p.x), std::min(box.minY, p.y), std::max(box.maxX, p.x),
                   std::max(box.maxY, p.y)};
        }
        boxes_.push_back(box);
        const size_t m = points_.size() - start;
        // Checks the turn at each corner, wrapping past the end of the ring. One corner bent the
        // wrong way rejects the whole placement, because a piece that is not convex would be cut
        // wrongly.
        for (size_t k = 0; k < m; ++k) {
            const Point& a = points_[start + k];
            const Point& b = points_[start + (k + 1) % m];
            const Point& c = points_[start + (k + 2) % m];
            if (!turnsLeft(a.x, a.y, b.x, b.y, c.x, c.y)) return false;
        }
    }
    // The closing entry lets the last piece find its point count as starts_[piece + 1] -
    // starts_[piece], like the others.
    starts_.push_back(int(points_.size()));
    return true;
}

void SkeletonClipper::buildGrid() {
    box_ = {INFINITY, INFINITY, -INFINITY, -INFINITY};
    for (const Box& b : boxes_)
        box_ = {std::min(box_.minX, b.minX), std::min(box_.minY, b.minY),
                std::max(box_.maxX, b.maxX), std::max(box_.maxY, b.maxY)};
    // Aims at about four cells per piece: 9 pieces give a 6 by 6 grid.
    gridSize_ = std::clamp(int(2 * std::sqrt(float(boxes_.size()))), 1, 64);
    // The lower bound keeps cellOf() from dividing by zero when the box has no width or height.
    cellW_ = std::max((box_.maxX - box_.minX) / float(gridSize_), 1e-6f);
    cellH_ = std::max((box_.maxY - box_.minY) / float(gridSize_), 1e-6f);
    const auto cellOf = [&](float v, float low, float size) {
        // The box's far edge would land one past the last cell, so it is clamped back. clip() must
        // map coordinates in the same way, or it would look in cells where the piece was not
        // filed.
        return std::clamp(int((v - low) / size), 0, gridSize_ - 1);
    };
    const size_t cells = size_t(gridSize_) * size_t(gridSize_);
    // Counts go one slot to the right so that the running sum turns them into start offsets:
    // counts 2, 0, 3 become 0, 2, 2, 5, and cell c owns the range from entry c to entry c + 1.
    cellStarts_.assign(cells + 1, 0);
    // Two passes: count the pieces per cell, then place them (one flat list).
    for (int pass = 0; pass < 2; ++pass) {
        // In the second pass this copy of the offsets serves as write positions, leaving
        // cellStarts_ itself intact.
        std::vector<int> fill(cellStarts_.begin(), cellStarts_.end() - 1);
        if (pass == 1) cellPieces_.assign(size_t(cellStarts_.back()), 0);
        for (size_t p = 0; p < boxes_.size(); ++p) {
            const Box& b = boxes_[p];
            for (int y = cellOf(b.minY, box_.minY, cellH_); y <= cellOf(b.maxY, box_.minY, cellH_);
                 ++y)
                for (int x = cellOf(b.minX, box_.minX, cellW_);
                     x <= cellOf(b.maxX, box_.minX, cellW_); ++x) {
                    const size_t cell = size_t(y) * size_t(gridSize_) + size_t(x);
                    if (pass == 0)
                        ++cellStarts_[cell + 1];
                    else
                        cellPieces_[size_t(fill[cell]++)] = int(p);
                }
        }
        if (pass == 0)
            for (size_t c = 0; c < cells; ++c) cellStarts_[c + 1] += cellStarts_[c];
    }
    // Marks of 0 match no triangle, since clip() raises the stamp to at least 1 before comparing.
    seen_.assign(boxes_.size(), 0);
    stamp_ = 0;
}

SkeletonClipper::Fate SkeletonClipper::fateIn(int piece, const Vertex& a, const Vertex& b,
                                              const Vertex& c, uint32_t& cuts) const {
    const int first = starts_[size_t(piece)], n = starts_[size_t(piece) + 1] - first;
    // The large-piece branch does not work out single edges; cutBy() ignores the mask for those
    // pieces and runs over all their edges.
    cuts = ~uint32_t(0);
    if (n > kSmallPiece) {  // the middle of a star: bisection beats a pass over every edge
        bool inside = true;
        for (const Vertex* v : {&a, &b, &c}) {
            const int e = edgeOutside(piece, v->x, v->y);
            if (e < 0) continue;
            inside = false;
            const Point& p0 = points_[size_t(first + e)];
            const Point& p1 = points_[size_t(first + (e + 1) % n)];
            // One edge with all three corners on its outer side proves the triangle misses the
            // piece. Failing that, the answer is Crossing, which may still turn out to be a miss;
            // cutting then settles it.
            if (cross(p0.x, p0.y, p1.x, p1.y, a.x, a.y) <= 0 &&
                cross(p0.x, p0.y, p1.x, p1.y, b.x, b.y) <= 0 &&
                cross(p0.x, p0.y, p1.x, p1.y, c.x, c.y) <= 0)
                return Fate::Outside;
        }
        return inside ? Fate::Inside : Fate::Crossing;
    }
    bool inside = true;
    cuts = 0;
    for (int e = 0; e < n; ++e) {
        const Point& p0 = points_[size_t(first + e)];
        const Point& p1 = points_[size_t(first + (e + 1) % n)];
        const float da = cross(p0.x, p0.y, p1.x, p1.y, a.x, a.y);
        const float db = cross(p0.x, p0.y, p1.x, p1.y, b.x, b.y);
        const float dc = cross(p0.x, p0.y, p1.x, p1.y, c.x, c.y);
        if (da < 0 && db < 0 && dc < 0) return Fate::Outside;
        // Because the piece is convex, three corners strictly inside all its edges put the whole
        // triangle inside.
        const bool within = da > 0 && db > 0 && dc > 0;
        // Small pieces have at most 8 edges, so the shift fits the mask. Edges 0 and 2 alone give
        // 1 + 4 = 5.
        if (!within) cuts |= uint32_t(1) << e;  // only the edges the triangle crosses cut it
        inside = inside && within;
    }
    return inside ? Fate::Inside : Fate::Crossing;
}

void SkeletonClipper::cutBy(int piece, uint32_t cuts, const Vertex& a, const Vertex& b,
                            const Vertex& c, std::vector<Vertex>& outVertices,
                            std::vector<int>& outIndices) const {
    polygon_.assign({a, b, c});
    const int first = starts_[size_t(piece)], count = starts_[size_t(piece) + 1] - first;
    for (int e = 0; e < count && !polygon_.empty(); ++e) {
        if (count <= kSmallPiece && !(cuts & (uint32_t(1) << e))) continue;
        const Point& p0 = points_[size_t(first + e)];
        const Point& p1 = points_[size_t(first + (e + 1) % count)];
        next_.clear();
        for (size_t i = 0; i < polygon_.size(); ++i) {
            const Vertex& p = polygon_[i];
            const Vertex& q = polygon_[(i + 1) % polygon_.size()];
            const float dp = cross(p0.x, p0.y, p1.x, p1.y, p.x, p.y);
            const float dq = cross(p0.x, p0.y, p1.x, p1.y, q.x, q.y);
            // Corners on the edge line are kept. Where the two ends differ in side, the crossing
            // point is added: dp = 3 and dq = -1 give t = 0.75, and dp - dq cannot be zero because
            // just one of them is negative.
            if (dp >= 0) next_.push_back(p);
            if ((dp >= 0) != (dq >= 0)) next_.push_back(lerp(p, q, dp / (dp - dq)));
        }
        polygon_.swap(next_);
    }
    if (polygon_.size() < 3) return;
    const int base = int(outVertices.size());
    outVertices.insert(outVertices.end(), polygon_.begin(), polygon_.end());
    // A convex part can be fanned from its first corner: five corners give (0, 1, 2), (0, 2, 3)
    // and (0, 3, 4), shifted by `base` past the vertices already written.
    for (int i = 1; i + 1 < int(polygon_.size()); ++i)
        outIndices.insert(outIndices.end(), {base, base + i, base + i + 1});
}

void SkeletonClipper::clip(const Vertex* vertices, const int* indices, int indexCount,
                           std::vector<Vertex>& outVertices, std::vector<int>& outIndices) const {
    // Cleared before the input is read, so `vertices` and `indices` must not point into the output
    // lists.
    outVertices.clear();
    outIndices.clear();
    // An inactive clipper gives empty lists, not the input unchanged; a caller that wants
    // unclipped drawing has to ask active() first.
    if (!active_ || boxes_.empty()) return;
    const auto cellOf = [&](float v, float low, float size) {
        return std::clamp(int((v - low) / size), 0, gridSize_ - 1);
    };
    for (int t = 0; t + 2 < indexCount; t += 3) {
        const Vertex &a = vertices[indices[t]], &b = vertices[indices[t + 1]],
                     &c = vertices[indices[t + 2]];
        const Box tri{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}),
                      std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y})};
        if (!tri.overlaps(box_)) continue;
        // A piece is filed in several cells, and without the mark a triangle spanning them would
        // get the same part more than once. A new stamp per triangle saves clearing the marks each
        // time.
        if (++stamp_ == 0) {  // wrapped: forget every mark
            std::fill(seen_.begin(), seen_.end(), 0);
            stamp_ = 1;
        }
        const int y0 = cellOf(tri.minY, box_.minY, cellH_),
                  y1 = cellOf(tri.maxY, box_.minY, cellH_);
        const int x0 = cellOf(tri.minX, box_.minX, cellW_),
                  x1 = cellOf(tri.maxX, box_.minX, cellW_);
        bool whole = false;  // kept whole inside one piece: no other piece has any of it
        for (int y = y0; y <= y1 && !whole; ++y)
            for (int x = x0; x <= x1 && !whole; ++x) {
                const size_t cell = size_t(y) * size_t(gridSize_) + size_t(x);
                for (int k = cellStarts_[cell]; k < cellStarts_[cell + 1] && !whole; ++k) {
                    const int piece = cellPieces_[size_t(k)];
                    if (seen_[size_t(piece)] == stamp_) continue;
                    seen_[size_t(piece)] = stamp_;
                    if (!boxes_[size_t(piece)].overlaps(tri)) continue;
                    uint32_t cuts = 0;
                    const Fate fate = fateIn(piece, a, b, c, cuts);
                    if (fate == Fate::Outside) continue;
                    if (fate == Fate::Crossing) {
                        cutBy(piece, cuts, a, b, c, outVertices, outIndices);
                        continue;
                    }
                    const int base = int(outVertices.size());
                    outVertices.insert(outVertices.end(), {a, b, c});
                    outIndices.insert(outIndices.end(), {base, base + 1, base + 2});
                    whole = true;
                }
            }
    }
}

}  // namespace engine
