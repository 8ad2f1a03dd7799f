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

    void apply(SkeletonPose& pose, float time) const override;
    void resetToSetup(SkeletonPose& pose) const override;
    float lastTime() const override { return times_.empty() ? 0 : times_.back(); }

private:
    int slot_;
    std::vector<float> times_;
    std::vector<std::string> names_;
};

}  // namespace engine
