// The random source: reproducible per seed, spread over the range, fractions < 1.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/platform/Random.h"

using namespace engine;

namespace {

// Checks the shared random generator statistically, seeding it at the start of each run so that no
// result depends on which test ran before. draw() seeds and then collects the next n values, which
// makes two calls with one seed comparable.
std::vector<uint32_t> draw(uint64_t seed, int n) {
    Random::instance().seed(seed);
    std::vector<uint32_t> out;
    for (int i = 0; i < n; ++i) out.push_back(Random::instance().next());
    return out;
}

TEST(RandomTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    EXPECT_EQ(draw(42, 100), draw(42, 100));
    EXPECT_NE(draw(42, 100), draw(43, 100));
    auto values = draw(7, 1000);
    EXPECT_GT(std::set<uint32_t>(values.begin(), values.end()).size(), 990u);
}

TEST(RandomTest, ValuesSpreadEvenlyOverBuckets) {
    Random::instance().seed(1);
    constexpr int kBuckets = 16, kDraws = 160000;
    std::vector<int> counts(kBuckets);
    // The top four bits of a 32-bit value give 0 to 15, one index per bucket; an even spread puts
    // 160000 / 16 = 10000 in each.
    for (int i = 0; i < kDraws; ++i) ++counts[Random::instance().next() >> 28];
    for (int c : counts) EXPECT_NEAR(c, kDraws / kBuckets, 500);  // ~5 sigma
}

TEST(RandomTest, FractionStaysBelowOneAndReachesBothEnds) {
    Random::instance().seed(3);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        float f = Random::instance().fraction();
        ASSERT_GE(f, 0.0f);
        ASSERT_LT(f, 1.0f);
        lo = std::min(lo, f);
        hi = std::max(hi, f);
    }
    // With an even spread, about 200 of the 200000 draws fall below 0.001.
    EXPECT_LT(lo, 0.001f);
    EXPECT_GT(hi, 0.999f);
}

}  // namespace
