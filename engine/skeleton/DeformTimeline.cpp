// DeformTimeline.cpp — interpolated vertex offsets, blended into the slot's.
#include "engine/skeleton/DeformTimeline.h"

#include <algorithm>

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

// Blends keyed vertex offsets into a slot's deform array while a matching attachment is shown.
// addKey() takes keys in ascending time and brings each to floatCount_ floats, so apply() can
// interpolate neighbouring keys index by index. Zero offsets are the setup state, which is why a
// reset clears or shrinks the array.
void DeformTimeline::addKey(float time, std::vector<float> offsets, const SkeletonCurve& curve) {
    times_.push_back(time);
    offsets.resize(size_t(floatCount_), 0.0f);
    offsets_.push_back(std::move(offsets));
    curves_.push_back(curve);
}

// Only the shown attachment's keys play, so the slot names the property.
uint64_t DeformTimeline::property() const { return propertyOf(Kind::Deform, slot_, 0); }

bool DeformTimeline::showsAttachment(const SkeletonPose& pose) const {
    const SkeletonAttachment* shown = pose.slots()[size_t(slot_)].attachment;
    // Compares the deform source, not the attachment itself, so attachments that share a source
    // share these keys.
    return shown && shown->deformSource == attachment_->deformSource;
}

void DeformTimeline::apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const {
    if (!showsAttachment(pose) || times_.empty()) return;
    if (time < times_.front()) {
        resetToSetup(pose, blend.alpha);
        return;
    }
    std::vector<float>& deform = pose.slots()[size_t(slot_)].deform;
    // An array of another size cannot be blended with these keys, so it restarts from zeros.
    const bool fromSetup = blend.from == SkeletonBlend::From::Setup || deform.size() != size_t(floatCount_);
    if (fromSetup) deform.assign(size_t(floatCount_), 0.0f);
    const auto key = std::upper_bound(times_.begin(), times_.end(), time);
    const size_t i = size_t(key - times_.begin()) - 1;
    const std::vector<float>& a = offsets_[i];
    float q = 0;
    const std::vector<float>* b = nullptr;
    // After the last key b stays null and that key's offsets hold. A zero span gives progress 0
    // instead of a division by zero.
    if (i + 1 < times_.size()) {
        const float span = times_[i + 1] - times_[i];
        q = curves_[i].apply(span > 0 ? (time - times_[i]) / span : 0);
        b = &offsets_[i + 1];
    }
    for (size_t f = 0; f < deform.size(); ++f) {
        const float target = b ? a[f] + ((*b)[f] - a[f]) * q : a[f];
        deform[f] = blend.alpha >= 1 ? target : deform[f] + (target - deform[f]) * blend.alpha;
    }
}

void DeformTimeline::resetToSetup(SkeletonPose& pose, float alpha) const {
    if (!showsAttachment(pose)) return;
    std::vector<float>& deform = pose.slots()[size_t(slot_)].deform;
    if (alpha >= 1) {
        deform.clear();
        return;
    }
    // Scales what is there: alpha 0.25 turns an offset of 8 into 6.
    for (float& f : deform) f -= f * alpha;
}

}  // namespace engine
