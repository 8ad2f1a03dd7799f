// SkeletonKeyframes.h — key times with one or more float channels and their curves.
//
// Each key carries one curve per channel shaping the segment to the next key (the
// 3.x files give one curve for all channels; they are copied). Angle channels wrap
// the difference between keys into [-180, 180) so rotations take the shortest way.
#pragma once

#include <vector>

#include "engine/skeleton/SkeletonCurve.h"

namespace engine {

class SkeletonKeyframes {
public:
    explicit SkeletonKeyframes(int channels) : channels_(channels) {}

    // `values` and `curves` hold `channels()` entries each.
    void addKey(float time, const float* values, const SkeletonCurve* curves);
    void setCurve(int key, int channel, const SkeletonCurve& curve);

    int channels() const { return channels_; }
    int keyCount() const { return int(times_.size()); }
    float time(int key) const { return times_[key]; }
    float value(int key, int channel) const { return values_[key * channels_ + channel]; }
    float lastTime() const { return times_.empty() ? 0 : times_.back(); }
    bool before(float time) const { return times_.empty() || time < times_.front(); }

    // Interpolated channels at `time` into out[channels()]; requires !before(time).
    void sample(float time, float* out, bool wrapAngles) const;

private:
    int channels_;
    std::vector<float> times_;
    std::vector<float> values_;
    std::vector<SkeletonCurve> curves_;
};

}  // namespace engine
