// SlotColorTimeline.cpp — replaces the keyed colour components.
#include "engine/skeleton/SlotColorTimeline.h"

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

namespace {
// Blends chosen components of a slot's light and dark colour. One channel number selects the same
// component in the pose, by reference so that it can be written, and in the setup data; apply and
// resetToSetup walk the channels and pass each pair through mix.
float& component(SkeletonSlotPose& slot, int i) {
    switch (i) {
        case 0: return slot.color.r;
        case 1: return slot.color.g;
        case 2: return slot.color.b;
        case 3: return slot.color.a;
        case 4: return slot.dark.r;
        case 5: return slot.dark.g;
        default: return slot.dark.b;
    }
}
// The number indexes the array directly, so it must lie in 0 to 6.
float setupComponent(const SkeletonSlotData& slot, int i) {
    const float all[7] = {slot.color.r, slot.color.g, slot.color.b, slot.color.a,
                          slot.dark.r,  slot.dark.g,  slot.dark.b};
    return all[i];
}
}  // namespace

SlotColorTimeline::SlotColorTimeline(int slot, std::vector<int> channels, SkeletonKeyframes keys)
    : slot_(slot), channels_(std::move(channels)), keys_(std::move(keys)) {}

void SlotColorTimeline::apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const {
    if (keys_.before(time)) {
        resetToSetup(pose, blend.alpha);
        return;
    }
    float values[8] = {1, 1, 1, 1, 0, 0, 0, 0};
    keys_.sample(time, values, false);
    SkeletonSlotPose& slot = pose.slots()[slot_];
    const SkeletonSlotData& setup = pose.data().slots[slot_];
    for (size_t c = 0; c < channels_.size(); ++c) {
        float& v = component(slot, channels_[c]);
        // Sampled values follow the order of the channel list, not the channel numbers: with the
        // single channel 3, alpha comes from values[0].
        v = mix(v, setupComponent(setup, channels_[c]), values[c], blend);
    }
}

void SlotColorTimeline::resetToSetup(SkeletonPose& pose, float alpha) const {
    SkeletonSlotPose& slot = pose.slots()[slot_];
    const SkeletonSlotData& setup = pose.data().slots[slot_];
    // Starting from Current is what makes a partial reset work; from Setup, both ends of the mix
    // would be equal and any alpha would reset fully. A component at 0.2 with setup 1 and alpha
    // 0.5 becomes 0.6.
    const SkeletonBlend blend{alpha, SkeletonBlend::From::Current, true};
    for (int c : channels_) {
        float& v = component(slot, c);
        v = mix(v, setupComponent(setup, c), setupComponent(setup, c), blend);
    }
}

}  // namespace engine
