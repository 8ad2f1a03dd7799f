// DrawOrderTimeline.h — keyed permutations of the slots' drawing order.
//
// Each key holds the full order (slot indices, drawn first to last), computed from
// the file's offsets when it is read; an empty order means the setup order.
#pragma once

#include <vector>

#include "engine/skeleton/SkeletonTimeline.h"

namespace engine {

class DrawOrderTimeline : public SkeletonTimeline {
public:
    void addKey(float time, std::vector<int> order);

    using SkeletonTimeline::apply;
    using SkeletonTimeline::resetToSetup;
    void apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const override;
    // Discrete: any alpha above 0 puts the setup value back.
    void resetToSetup(SkeletonPose& pose, float alpha) const override;
    uint64_t property() const override { return propertyOf(Kind::DrawOrder, 0, 0); }
    float lastTime() const override { return times_.empty() ? 0 : times_.back(); }

    // The full order for a key's {slot, offset} pairs (listed in setup slot order);
    // empty when the pairs do not describe a permutation of `slotCount` slots.
    static std::vector<int> orderFromOffsets(int slotCount,
                                             const std::vector<std::pair<int, int>>& offsets);

private:
    std::vector<float> times_;
    std::vector<std::vector<int>> orders_;
};

}  // namespace engine
