// Lerp.h — the one interpolation every property action uses.
//
// Computed in double so long crossings (2000 points over a minute) stay smooth, and
// exact at t = 1 so a "To" action lands on its target bit for bit. Eased fractions
// may leave [0, 1] (elastic, back): the line is simply extended.
#pragma once

namespace engine {

inline float lerp(float from, float to, float t) {
    if (t == 1.0f) return to;
    return static_cast<float>(from + (static_cast<double>(to) - from) * t);
}

}  // namespace engine
