// DeformTimeline.h — keys moving the vertices of one mesh (or outline) attachment.
//
// Each key holds one offset per vertex float (x, y of an unweighted vertex; bindX,
// bindY of each bone of a weighted one); they are added to the attachment's own
// vertices. The keys play only while the slot shows that attachment, or a linked
// mesh sharing its keys (both have the same deformSource).
#pragma once

#include <cstddef>
#include <vector>

#include "engine/skeleton/SkeletonCurve.h"
#include "engine/skeleton/SkeletonTimeline.h"

namespace engine {

struct SkeletonAttachment;

class DeformTimeline : public SkeletonTimeline {
public:
    DeformTimeline(int slot, const SkeletonAttachment* attachment, int floatCount)
        : slot_(slot), attachment_(attachment), floatCount_(floatCount) {}
    // `offsets` holds floatCount() values; the curve shapes the way to the next key.
    void addKey(float time, std::vector<float> offsets, const SkeletonCurve& curve);
    void setCurve(int key, const SkeletonCurve& curve) { curves_[std::size_t(key)] = curve; }
    int floatCount() const { return floatCount_; }
    int keyCount() const { return int(times_.size()); }
    float time(int key) const { return times_[std::size_t(key)]; }

    using SkeletonTimeline::apply;
    using SkeletonTimeline::resetToSetup;
    void apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const override;
    void resetToSetup(SkeletonPose& pose, float alpha) const override;
    float lastTime() const override { return times_.empty() ? 0 : times_.back(); }
    uint64_t property() const override;

private:
    bool showsAttachment(const SkeletonPose& pose) const;
    int slot_;
    const SkeletonAttachment* attachment_;
    int floatCount_;
    std::vector<float> times_;
    std::vector<std::vector<float>> offsets_;
    std::vector<SkeletonCurve> curves_;
};

}  // namespace engine
