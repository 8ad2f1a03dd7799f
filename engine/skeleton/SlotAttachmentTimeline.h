// SlotAttachmentTimeline.h — which attachment a slot shows, always stepped.
//
// An empty name hides the slot; names resolve through the pose's skins.
#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonTimeline.h"

namespace engine {

class SlotAttachmentTimeline : public SkeletonTimeline {
public:
    explicit SlotAttachmentTimeline(int slot) : slot_(slot) {}
    void addKey(float time, std::string placeholder);

    using SkeletonTimeline::apply;
    using SkeletonTimeline::resetToSetup;
    void apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const override;
    // Discrete: any alpha above 0 puts the setup value back.
    void resetToSetup(SkeletonPose& pose, float alpha) const override;
    uint64_t property() const override { return propertyOf(Kind::SlotAttachment, slot_, 0); }
    float lastTime() const override { return times_.empty() ? 0 : times_.back(); }

private:
    int slot_;
    std::vector<float> times_;
    std::vector<std::string> names_;
};

}  // namespace engine
