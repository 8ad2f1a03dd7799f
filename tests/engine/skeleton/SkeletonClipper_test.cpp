// The clipper on concave masks of either winding: what is left is the overlap.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/skeleton/SkeletonClipper.h"

using engine::SkeletonClipper;
using engine::Vertex;

namespace {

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
            EXPECT_NEAR(v.u, v.x / 20, 1e-5);
            EXPECT_NEAR(v.v, v.y / 20, 1e-5);
        }
    }
    SkeletonClipper clipper;
    EXPECT_FALSE(clipper.begin({0, 0, 1, 1}));
    EXPECT_FALSE(clipper.active());
}
