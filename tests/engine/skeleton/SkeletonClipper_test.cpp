// The clipper on concave masks of either winding: what is left is the overlap.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/SkeletonClipper.h"

using engine::SkeletonClipper;
using engine::Vertex;

namespace {

// Clips triangles against masks and checks the result mostly by area: what is left is summed here
// and compared with the mask's own area or a figure worked out by hand. Triangles count by
// absolute area, so winding does not matter, but overlapping pieces count twice and show up as an
// excess. A mask is a flat list of x, y pairs given to begin(), and clip() then cuts against it. A
// key passed to begin() lets the clipper reuse a mask's split into convex pieces, which splits()
// counts. The last test looks at such pieces directly.
float area(const std::vector<Vertex>& v, const std::vector<int>& indices) {
    float sum = 0;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vertex &a = v[size_t(indices[i])], &b = v[size_t(indices[i + 1])], &c = v[size_t(indices[i + 2])];
        sum += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return sum;
}

}  // namespace

TEST(SkeletonClipper, ConcaveMasksKeepTheOverlapAndInterpolateTextureCoordinates) {
    // A 20 × 20 square with u running 0..1 across x, cut by an L that leaves out
    // the top-right 10 × 10 quarter: 300 square units remain.
    const Vertex square[4] = {{0, 0, 255, 255, 255, 255, 0, 0}, {20, 0, 255, 255, 255, 255, 1, 0},
                              {20, 20, 255, 255, 255, 255, 1, 1}, {0, 20, 255, 255, 255, 255, 0, 1}};
    const int triangles[6] = {0, 1, 2, 2, 3, 0};
    const std::vector<float> l = {0, 0, 20, 0, 20, 10, 10, 10, 10, 20, 0, 20};
    std::vector<float> reversed;
    // Walks the pairs from the back but keeps x before y, which flips the winding. The index is
    // unsigned, so the loop stops at 2 rather than counting below 0.
    for (size_t i = l.size(); i >= 2; i -= 2) reversed.insert(reversed.end(), {l[i - 2], l[i - 1]});
    for (const auto& mask : {l, reversed}) {
        SkeletonClipper clipper;
        ASSERT_TRUE(clipper.begin(mask));
        std::vector<Vertex> out;
        std::vector<int> indices;
        clipper.clip(square, triangles, 6, out, indices);
        EXPECT_NEAR(area(out, indices), 300, 1e-3);
        for (const Vertex& v : out) {
            EXPECT_FALSE(v.x > 10 + 1e-4 && v.y > 10 + 1e-4) << v.x << "," << v.y;
            // Both coordinates run 0 to 1 over 20 units, so a new vertex at x 10 must get u 0.5.
            EXPECT_NEAR(v.u, v.x / 20, 1e-5);
            EXPECT_NEAR(v.v, v.y / 20, 1e-5);
        }
    }
    SkeletonClipper clipper;
    // Two points enclose nothing, so the mask is refused and the clipper stays inactive.
    EXPECT_FALSE(clipper.begin({0, 0, 1, 1}));
    EXPECT_FALSE(clipper.active());
}

namespace {

// Counts all corners, not spikes: even ones lie on the outer radius and odd ones on the inner, so
// 16 points make 8 spikes. The count should be even, or two outer corners meet where the ring
// closes.
std::vector<float> star(int points, float outer, float inner) {
    std::vector<float> out;
    for (int k = 0; k < points; ++k) {
        const float r = k % 2 ? inner : outer, a = 6.2831853f * float(k) / float(points);
        out.insert(out.end(), {r * std::cos(a), r * std::sin(a)});
    }
    return out;
}

// A band winding outwards `turns` times: out along its outer edge, back along its inner.
std::vector<float> spiral(int points, float turns) {
    std::vector<float> outer, inner;
    const int half = points / 2;
    for (int k = 0; k < half; ++k) {
        // Dividing by half - 1 makes t reach exactly 1 at the last point, so at least 4 points are
        // needed. The radius grows 40 per turn and the band is 24 wide, which leaves a gap of 16
        // between turns.
        const float t = float(k) / float(half - 1), a = 6.2831853f * turns * t,
                    r = 10 + 40 * turns * t;
        outer.insert(outer.end(), {(r + 24) * std::cos(a), (r + 24) * std::sin(a)});
        inner.insert(inner.end(), {r * std::cos(a), r * std::sin(a)});
    }
    // The inner edge is added backwards, so the outline closes into one ring without crossing
    // itself.
    for (int k = half - 1; k >= 0; --k)
        outer.insert(outer.end(), {inner[size_t(k) * 2], inner[size_t(k) * 2 + 1]});
    return outer;
}

// Scales x first, then turns, then shifts. The area changes by the absolute value of scaleX, and a
// negative one mirrors the shape and flips its winding.
std::vector<float> moved(const std::vector<float>& p, float degrees, float scaleX, float dx,
                         float dy) {
    const float c = std::cos(degrees * 0.01745329f), s = std::sin(degrees * 0.01745329f);
    std::vector<float> out(p.size());
    for (size_t i = 0; i + 1 < p.size(); i += 2) {
        const float x = p[i] * scaleX, y = p[i + 1];
        out[i] = x * c - y * s + dx;
        out[i + 1] = x * s + y * c + dy;
    }
    return out;
}

// Shoelace formula: it holds for concave outlines that don't cross themselves, and dropping the
// sign makes either winding give the same area.
float polygonArea(const std::vector<float>& p) {
    float a = 0;
    for (size_t i = 0, n = p.size() / 2; i < n; ++i) {
        const size_t j = (i + 1) % n;
        a += p[i * 2] * p[j * 2 + 1] - p[j * 2] * p[i * 2 + 1];
    }
    return std::fabs(a) / 2;
}

// A 1000 × 1000 square around the origin, as an n × n grid of triangles.
struct Grid {
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    explicit Grid(int n) {
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                vertices.push_back(
                    {1000.0f * float(i) / float(n) - 500, 1000.0f * float(j) / float(n) - 500});
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                // Vertices are stored row by row, n + 1 to a row, so a + n + 1 is the same column
                // one row on. With n = 20 the grid has 441 vertices and 800 triangles.
                const int a = j * (n + 1) + i;
                indices.insert(indices.end(), {a, a + 1, a + n + 1, a + 1, a + n + 2, a + n + 1});
            }
    }
};

// Cuts against whatever mask the last begin() set, so that call has to come first.
float clippedArea(SkeletonClipper& clipper, const Grid& grid) {
    std::vector<Vertex> out;
    std::vector<int> indices;
    clipper.clip(grid.vertices.data(), grid.indices.data(), int(grid.indices.size()), out, indices);
    return area(out, indices);
}

}  // namespace

TEST(SkeletonClipper, WhatIsLeftOfAMeshUnderAnyMaskIsTheMasksArea) {
    const Grid grid(20);
    struct Case {
        const char* what;
        std::vector<float> mask;
    } cases[] = {
        {"star of 16 points", star(16, 200, 90)},
        {"star of 512 points", star(512, 220, 120)},
        {"spiral of 512 points", spiral(512, 4)},
        {"clockwise spiral", moved(spiral(200, 2), 0, -1, 0, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SkeletonClipper clipper;
        ASSERT_TRUE(clipper.begin(c.mask, &c));
        // Each mask stays within 220 units of the origin, well inside the grid's 500, so the
        // overlap is the whole mask.
        const float expected = polygonArea(c.mask);
        EXPECT_NEAR(clippedArea(clipper, grid), expected, expected * 1e-4f);
    }
}

TEST(SkeletonClipper, AMaskMovingAsOneIsSplitOnceAndABentOneAgain) {
    const Grid grid(20);
    const std::vector<float> mask = star(64, 200, 90);
    const float expected = polygonArea(mask);
    SkeletonClipper clipper;
    const int key = 0;
    ASSERT_TRUE(clipper.begin(mask, &key));
    // Turned, moved, shrunk and mirrored (a bone with a negative scale): same split.
    struct Move {
        float degrees, scaleX, dx, dy;
    } moves[] = {{30, 1, 0, 0}, {77, 0.5f, 40, -25}, {200, -1, -60, 10}, {0, -0.25f, 0, 0}};
    for (const Move& m : moves) {
        SCOPED_TRACE(m.degrees);
        ASSERT_TRUE(clipper.begin(moved(mask, m.degrees, m.scaleX, m.dx, m.dy), &key));
        // Turning and shifting keep the area, so only scaleX counts: 0.5 leaves half and −0.25 a
        // quarter.
        EXPECT_NEAR(clippedArea(clipper, grid), expected * std::fabs(m.scaleX), expected * 1e-4f);
    }
    EXPECT_EQ(clipper.splits(), 1);

    // One spike pulled inside out: the middle piece is no longer convex.
    std::vector<float> bent = mask;
    // Entries 2 and 3 are point 1, a corner on the inner radius of 90. It lands 9 units from the
    // centre on the opposite side, a change that no turn, shift or scale of the whole mask could
    // make.
    bent[2] = -bent[2] * 0.1f;
    bent[3] = -bent[3] * 0.1f;
    ASSERT_TRUE(clipper.begin(bent, &key));
    EXPECT_EQ(clipper.splits(), 2);
    EXPECT_NEAR(clippedArea(clipper, grid), polygonArea(bent), expected * 1e-4f);

    // Another mask (another key) is split for itself.
    const int other = 0;
    // The points are the same and both keys hold 0, so only the key's address tells the masks
    // apart.
    ASSERT_TRUE(clipper.begin(mask, &other));
    EXPECT_EQ(clipper.splits(), 3);
}

TEST(SkeletonClipper, TrianglesOutsideTheMaskGiveNothingAndTooManyPointsAreRefused) {
    SkeletonClipper clipper;
    ASSERT_TRUE(clipper.begin(star(32, 10, 5)));
    const Vertex far[3] = {{100, 100}, {120, 100}, {100, 120}};
    const int triangle[3] = {0, 1, 2};
    std::vector<Vertex> out;
    std::vector<int> indices;
    clipper.clip(far, triangle, 3, out, indices);
    EXPECT_TRUE(out.empty());
    EXPECT_TRUE(indices.empty());
    EXPECT_FALSE(clipper.begin(star(int(SkeletonClipper::kMaxPoints) + 2, 10, 5)));
    // The refusal also drops the star accepted earlier, so no old mask stays in force.
    EXPECT_FALSE(clipper.active());
    // A mask without area (scaled to 0) lets nothing through.
    const Vertex inside[3] = {{0, 0}, {1, 0}, {0, 1}};
    for (const std::vector<float>& collapsed :
         {std::vector<float>{0, 0, 1, 1, 2, 2}, std::vector<float>(64, 0.0f)}) {
        // Unlike a refused mask, a collapsed one is accepted. Three points on a line and 32 points
        // in one spot must both clip everything away.
        ASSERT_TRUE(clipper.begin(collapsed));
        clipper.clip(inside, triangle, 3, out, indices);
        EXPECT_TRUE(indices.empty());
    }
}

TEST(SkeletonClipper, AStarSplitsIntoItsSpikesAndOneMiddle) {
    // Every ring is convex, and merging leaves far fewer pieces than the n - 2 triangles.
    const std::vector<float> mask = star(512, 220, 120);
    const engine::ConvexPieces pieces = engine::convexPieces(mask);
    // 512 points make 256 spikes, and 8 more pieces are allowed for the middle: 264 at most,
    // against 510 triangles.
    EXPECT_LE(pieces.count(), 512u / 2 + 8);
    for (size_t r = 0; r < pieces.count(); ++r) {
        // Ring r runs from starts[r] up to starts[r + 1], so starts holds one entry more than
        // there are rings.
        const int first = pieces.starts[r], n = pieces.starts[r + 1] - first;
        ASSERT_GE(n, 3);
        for (int k = 0; k < n; ++k) {
            const auto at = [&](int i) {
                const int index = pieces.indices[size_t(first + (k + i) % n)];
                return std::pair<float, float>{mask[size_t(index) * 2],
                                               mask[size_t(index) * 2 + 1]};
            };
            const auto [ax, ay] = at(0);
            const auto [bx, by] = at(1);
            const auto [cx, cy] = at(2);
            // The cross product of two neighbouring edges is negative at a clockwise turn.
            // Straight corners give 0, and the small margin allows for rounding.
            EXPECT_GE((bx - ax) * (cy - ay) - (by - ay) * (cx - ax), -1e-3f) << "ring " << r;
        }
    }
}
