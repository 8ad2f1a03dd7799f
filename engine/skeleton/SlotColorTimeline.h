// SlotColorTimeline.h — keys for some or all of a slot's r, g, b, a.
//
// 3.x `color` and the light colour of `twoColor` key all four channels; 4.x `rgb`
// keys three and `alpha` one. The keyed channels replace the slot's colour.
#pragma once

#include <vector>

#include "engine/skeleton/SkeletonKeyframes.h"
#include "engine/skeleton/SkeletonTimeline.h"

namespace engine {

class SlotColorTimeline : public SkeletonTimeline {
public:
    // `channels` lists which colour components the keys hold: 0 r, 1 g, 2 b, 3 a of
    // the slot colour, 4, 5, 6 r, g, b of its dark colour (two-colour tint).
    SlotColorTimeline(int slot, std::vector<int> channels, SkeletonKeyframes keys);

    using SkeletonTimeline::apply;
    using SkeletonTimeline::resetToSetup;
    void apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const override;
    void resetToSetup(SkeletonPose& pose, float alpha) const override;
    float lastTime() const override { return keys_.lastTime(); }
    uint64_t property() const override {
        return propertyOf(Kind::SlotColor, slot_, channels_.front() * 8 + int(channels_.size()));
    }

private:
    int slot_;
    std::vector<int> channels_;
    SkeletonKeyframes keys_;
};

}  // namespace engine
