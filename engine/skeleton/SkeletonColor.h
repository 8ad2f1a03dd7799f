// SkeletonColor.h — an RGBA colour of the skeleton runtime, each channel 0..1.
//
// Slot and attachment tints multiply component-wise; timelines replace a slot's
// colour outright (the setup colour is not multiplied in).
#pragma once

namespace engine {

struct SkeletonColor {
    float r = 1, g = 1, b = 1, a = 1;
    SkeletonColor operator*(const SkeletonColor& o) const {
        return {r * o.r, g * o.g, b * o.b, a * o.a};
    }
    bool operator==(const SkeletonColor& o) const = default;
};

}  // namespace engine
