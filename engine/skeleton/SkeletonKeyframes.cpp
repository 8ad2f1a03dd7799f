// SkeletonKeyframes.cpp — segment search and interpolation.
#include "engine/skeleton/SkeletonKeyframes.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Stores keys in flat arrays, channels_ entries to a key, and interpolates between the two keys
// around a time. The search in sample() needs keys added in ascending time.
void SkeletonKeyframes::addKey(float time, const float* values, const SkeletonCurve* curves) {
    times_.push_back(time);
    values_.insert(values_.end(), values, values + channels_);
    curves_.insert(curves_.end(), curves, curves + channels_);
}

void SkeletonKeyframes::setCurve(int key, int channel, const SkeletonCurve& curve) {
    curves_[key * channels_ + channel] = curve;
}

void SkeletonKeyframes::sample(float time, float* out, bool wrapAngles) const {
    const int last = keyCount() - 1;
    if (time >= times_[last]) {
        for (int c = 0; c < channels_; ++c) out[c] = value(last, c);
        return;
    }
    // The segment [i, i+1] with times_[i] <= time < times_[i+1].
    const auto it = std::upper_bound(times_.begin(), times_.end(), time);
    // Not before the first key, so i >= 0; before the last, so i + 1 exists. Equal times pick the
    // later key.
    const int i = int(it - times_.begin()) - 1;
    const float span = times_[i + 1] - times_[i];
    const float p = span > 0 ? (time - times_[i]) / span : 0;
    for (int c = 0; c < channels_; ++c) {
        const float q = curves_[i * channels_ + c].apply(p);
        float delta = value(i + 1, c) - value(i, c);
        // From 170 to -170 the delta is -340; floor(-0.44) is -1, which makes it +20.
        if (wrapAngles) delta -= 360 * std::floor(delta / 360 + 0.5f);
        out[c] = value(i, c) + delta * q;
    }
}

}  // namespace engine
