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
    // `channels` lists which colour components (0 r, 1 g, 2 b, 3 a) the keys hold.
    SlotColorTimeline(int slot, std::vector<int> channels, SkeletonKeyframes keys);

    void apply(SkeletonPose& pose, float time) const override;
    void resetToSetup(SkeletonPose& pose) const override;
    float lastTime() const override { return keys_.lastTime(); }

private:
    int slot_;
    std::vector<int> channels_;
    SkeletonKeyframes keys_;
};

}  // namespace engine
