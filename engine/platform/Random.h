// Random.h — the seedable uniform 32-bit random source every game draw uses.
#pragma once

#include <cstdint>

namespace engine {

class Random {
public:
    static Random& instance();
    void seed(uint64_t seed);
    uint32_t next();            // uniform over 0 .. 2^32 - 1
    // next() / 2^32 in single precision, never rounded up to 1.0f.
    float fraction();
};

}  // namespace engine
