// Random.cpp — PCG32 (O'Neill's permuted congruential generator, XSH-RR output):
// small state, good statistical quality, and the same sequence on every platform
// for a given seed, which is what a reproducible headless run needs.
#include "engine/platform/Random.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ULL;
constexpr uint64_t kIncrement = 1442695040888963407ULL;  // odd: full period
constexpr uint64_t kDefaultSeed = 0x853c49e6748fea9bULL;

struct Pcg32 {
    uint64_t state = 0;
    void seed(uint64_t s) {
        state = 0;
        next();
        state += s;
        next();
    }
    uint32_t next() {
        uint64_t old = state;
        state = old * kMultiplier + kIncrement;
        auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<uint32_t>(old >> 59u);
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32& generator() {
    static Pcg32 g = [] { Pcg32 p; p.seed(kDefaultSeed); return p; }();
    return g;
}
}  // namespace

Random& Random::instance() {
    static Random random;
    return random;
}

void Random::seed(uint64_t s) { generator().seed(s); }

uint32_t Random::next() { return generator().next(); }

float Random::fraction() {
    // The top 24 bits fit a float's mantissa exactly, so the largest result is
    // 1 - 2^-24: the division can never round up to 1.0f.
    return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

}  // namespace engine
