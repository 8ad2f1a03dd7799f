// BoneTimeline.h — keys for one or two local values of a bone.
//
// Rotate, translate, scale and shear in the 3.x form (rotate: one channel; the
// others: x and y), and the single-value 4.x forms (translatex, scaley, …).
// Rotation and shear and translation add to the setup value, scale multiplies it.
#pragma once

#include <array>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

#include "engine/skeleton/SkeletonKeyframes.h"
#include "engine/skeleton/SkeletonTimeline.h"

namespace engine {

enum class BoneProperty { Rotation, X, Y, ScaleX, ScaleY, ShearX, ShearY };

class BoneTimeline : public SkeletonTimeline {
public:
    // `properties` has one entry per channel of `keys`. `wrapAngles`: 3.x rotate
    // keys take the shortest way round.
    BoneTimeline(int bone, std::array<BoneProperty, 2> properties, SkeletonKeyframes keys,
                 bool wrapAngles);

    using SkeletonTimeline::apply;
    using SkeletonTimeline::resetToSetup;
    void apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const override;
    void resetToSetup(SkeletonPose& pose, float alpha) const override;
    float lastTime() const override { return keys_.lastTime(); }
    uint64_t property() const override { return propertyOf(Kind::Bone, bone_, int(properties_[0]) * 8 + keys_.channels()); }

private:
    int bone_;
    std::array<BoneProperty, 2> properties_;
    SkeletonKeyframes keys_;
    bool wrapAngles_;
};

}  // namespace engine

namespace engine {

// 4.2: which parts of its parent's transform a bone takes on, stepped.
class BoneInheritTimeline : public SkeletonTimeline {
public:
    explicit BoneInheritTimeline(int bone) : bone_(bone) {}
    void addKey(float time, BoneInherit inherit);

    using SkeletonTimeline::apply;
    using SkeletonTimeline::resetToSetup;
    void apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const override;
    void resetToSetup(SkeletonPose& pose, float alpha) const override;
    float lastTime() const override { return times_.empty() ? 0 : times_.back(); }
    uint64_t property() const override { return propertyOf(Kind::Bone, bone_, 0xff); }

private:
    int bone_;
    std::vector<float> times_;
    std::vector<BoneInherit> modes_;
};

}  // namespace engine
