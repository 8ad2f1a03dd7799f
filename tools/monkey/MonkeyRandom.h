// MonkeyRandom.h — the monkey's own seeded draws (splitmix64), so a seed gives the
// same script with any standard library.
#pragma once

#include <cstdint>

namespace pellowin::monkey {

class MonkeyRandom {
public:
    explicit MonkeyRandom(uint64_t seed) : state_(seed) {}

    uint64_t next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Uniform in [0, 1).
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double between(double lo, double hi) { return lo + (hi - lo) * unit(); }
    // Uniform in [lo, hi].
    int pick(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
    bool chance(double p) { return unit() < p; }

private:
    uint64_t state_;
};

}  // namespace pellowin::monkey
