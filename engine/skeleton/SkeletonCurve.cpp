// SkeletonCurve.cpp — sampled bezier segments.
#include "engine/skeleton/SkeletonCurve.h"

#include <algorithm>

namespace engine {

// Builds the easing curve of a keyframe segment and evaluates it at a time fraction. Beziers are
// sampled once when built, so apply only searches the sample table and interpolates.
SkeletonCurve SkeletonCurve::stepped() {
    SkeletonCurve c;
    c.kind_ = Kind::Stepped;
    return c;
}

SkeletonCurve SkeletonCurve::bezier(float cx1, float cy1, float cx2, float cy2) {
    SkeletonCurve c;
    c.kind_ = Kind::Bezier;
    for (int i = 0; i < kSamples; ++i) {
        const float s = 0.1f * float(i + 1);
        const float u = 1 - s;
        const float w1 = 3 * u * u * s, w2 = 3 * u * s * s, w3 = s * s * s;
        // The start point (0, 0) adds nothing and the end point (1, 1) adds w3. At s = 0.5 the
        // weights are 0.375, 0.375 and 0.125.
        c.samples_[i * 2] = w1 * cx1 + w2 * cx2 + w3;
        c.samples_[i * 2 + 1] = w1 * cy1 + w2 * cy2 + w3;
    }
    return c;
}

float SkeletonCurve::apply(float p) const {
    p = std::clamp(p, 0.0f, 1.0f);
    if (kind_ == Kind::Linear) return p;
    // Holds the start value even at p = 1.
    if (kind_ == Kind::Stepped) return 0;
    float prevX = 0, prevY = 0;
    for (int i = 0; i < kSamples; ++i) {
        const float x = samples_[i * 2], y = samples_[i * 2 + 1];
        if (x >= p) {
            // Earlier samples all lie below p, so span is zero only when p and the first x are
            // both 0.
            const float span = x - prevX;
            return span <= 0 ? y : prevY + (y - prevY) * (p - prevX) / span;
        }
        prevX = x;
        prevY = y;
    }
    const float span = 1 - prevX;
    return span <= 0 ? 1 : prevY + (1 - prevY) * (p - prevX) / span;
}

}  // namespace engine
