// SlotColorTimeline.cpp — replaces the keyed colour components.
#include "engine/skeleton/SlotColorTimeline.h"

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

namespace {
float& component(SkeletonColor& c, int i) {
    switch (i) {
        case 0: return c.r;
        case 1: return c.g;
        case 2: return c.b;
        default: return c.a;
    }
}
}  // namespace

SlotColorTimeline::SlotColorTimeline(int slot, std::vector<int> channels, SkeletonKeyframes keys)
    : slot_(slot), channels_(std::move(channels)), keys_(std::move(keys)) {}

void SlotColorTimeline::apply(SkeletonPose& pose, float time) const {
    if (keys_.before(time)) {
        resetToSetup(pose);
        return;
    }
    float values[4] = {1, 1, 1, 1};
    keys_.sample(time, values, false);
    SkeletonColor& color = pose.slots()[slot_].color;
    for (size_t c = 0; c < channels_.size(); ++c) component(color, channels_[c]) = values[c];
}

void SlotColorTimeline::resetToSetup(SkeletonPose& pose) const {
    SkeletonColor& color = pose.slots()[slot_].color;
    SkeletonColor setup = pose.data().slots[slot_].color;
    for (int c : channels_) component(color, c) = component(setup, c);
}

}  // namespace engine
