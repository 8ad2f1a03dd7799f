// SlotAttachmentTimeline.cpp — last key at or before the time wins.
#include "engine/skeleton/SlotAttachmentTimeline.h"

#include <algorithm>

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

// Keeps times and names in two parallel vectors and shows the name of the latest key reached. Keys
// must be added in ascending time, because apply binary-searches the times and nothing here sorts
// them.
void SlotAttachmentTimeline::addKey(float time, std::string placeholder) {
    times_.push_back(time);
    names_.push_back(std::move(placeholder));
}

void SlotAttachmentTimeline::apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const {
    if (!blend.discrete) return;
    if (times_.empty() || time < times_.front()) {
        resetToSetup(pose);
        return;
    }
    // Finds the first key after the time, so the one before it applies: with keys at 0, 1 and 2,
    // time 1 gives index 2 and picks name 1.
    const auto it = std::upper_bound(times_.begin(), times_.end(), time);
    const std::string& name = names_[size_t(it - times_.begin()) - 1];
    pose.setAttachment(slot_, name.empty() ? nullptr : pose.findAttachment(slot_, name));
}

void SlotAttachmentTimeline::resetToSetup(SkeletonPose& pose, float alpha) const {
    if (alpha <= 0) return;
    pose.resetSlotAttachment(slot_);
}

}  // namespace engine
