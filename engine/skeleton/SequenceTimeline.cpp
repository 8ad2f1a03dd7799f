// SequenceTimeline.cpp — frame numbers from modes and delays.
#include "engine/skeleton/SequenceTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

// Chooses the frame a slot's sequence attachment shows and writes it to sequenceIndex. apply finds
// the last key at or before the time, and frameAt works out the frame from that key and the
// seconds since it. Keys must be added in ascending time, because the scan stops at the first
// later one.
void SequenceTimeline::addKey(float time, Mode mode, int index, float delay) {
    keys_.push_back({time, mode, index, delay});
}

int SequenceTimeline::frameAt(Mode mode, int index, float delay, float elapsed, int count) {
    if (count <= 0) return 0;
    const bool reverse = mode == Mode::OnceReverse || mode == Mode::LoopReverse || mode == Mode::PingPongReverse;
    int frame = index;
    // The small addend keeps a quotient that rounds to just under a whole number from showing the
    // previous frame.
    if (mode != Mode::Hold && delay > 0) frame += int(std::floor(elapsed / delay + 1e-4f));
    switch (mode) {
        case Mode::Hold: break;
        case Mode::Once:
        case Mode::OnceReverse: frame = std::min(frame, count - 1); break;
        case Mode::Loop:
        case Mode::LoopReverse: frame %= count; break;
        case Mode::PingPong:
        case Mode::PingPongReverse: {
            // Four frames give a period of 6, so steps 0 to 6 show 0, 1, 2, 3, 2, 1, 0.
            const int period = count * 2 - 2;
            frame = period <= 0 ? 0 : frame % period;
            if (frame >= count) frame = period - frame;
            break;
        }
    }
    frame = std::clamp(frame, 0, count - 1);
    return reverse ? count - 1 - frame : frame;
}

void SequenceTimeline::apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const {
    if (!blend.discrete) return;
    SkeletonSlotPose& slot = pose.slots()[size_t(slot_)];
    if (!slot.attachment || slot.attachment->deformSource != attachment_->deformSource) return;
    if (keys_.empty() || time < keys_.front().time) {
        resetToSetup(pose, 1);
        return;
    }
    size_t k = 0;
    while (k + 1 < keys_.size() && keys_[k + 1].time <= time) ++k;
    const Key& key = keys_[k];
    slot.sequenceIndex = frameAt(key.mode, key.index, key.delay, time - key.time, int(slot.attachment->frames.size()));
}

void SequenceTimeline::resetToSetup(SkeletonPose& pose, float alpha) const {
    if (alpha > 0) pose.slots()[size_t(slot_)].sequenceIndex = -1;
}

}  // namespace engine
