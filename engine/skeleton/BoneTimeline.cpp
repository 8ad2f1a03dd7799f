// BoneTimeline.cpp — setup-relative bone values.
#include "engine/skeleton/BoneTimeline.h"

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

namespace {

// Setup value combined with a keyed value (nullopt-like: `keyed` null = setup).
void setProperty(SkeletonBonePose& b, const SkeletonBoneData& s, BoneProperty p,
                 const float* keyed) {
    switch (p) {
        case BoneProperty::Rotation: b.rotation = s.rotation + (keyed ? *keyed : 0); break;
        case BoneProperty::X: b.x = s.x + (keyed ? *keyed : 0); break;
        case BoneProperty::Y: b.y = s.y + (keyed ? *keyed : 0); break;
        case BoneProperty::ScaleX: b.scaleX = s.scaleX * (keyed ? *keyed : 1); break;
        case BoneProperty::ScaleY: b.scaleY = s.scaleY * (keyed ? *keyed : 1); break;
        case BoneProperty::ShearX: b.shearX = s.shearX + (keyed ? *keyed : 0); break;
        case BoneProperty::ShearY: b.shearY = s.shearY + (keyed ? *keyed : 0); break;
    }
}

}  // namespace

BoneTimeline::BoneTimeline(int bone, std::array<BoneProperty, 2> properties,
                           SkeletonKeyframes keys, bool wrapAngles)
    : bone_(bone), properties_(properties), keys_(std::move(keys)), wrapAngles_(wrapAngles) {}

void BoneTimeline::apply(SkeletonPose& pose, float time) const {
    if (keys_.before(time)) {
        resetToSetup(pose);
        return;
    }
    float values[2] = {0, 0};
    keys_.sample(time, values, wrapAngles_);
    SkeletonBonePose& b = pose.bones()[bone_];
    const SkeletonBoneData& setup = pose.data().bones[bone_];
    for (int c = 0; c < keys_.channels(); ++c) setProperty(b, setup, properties_[c], &values[c]);
}

void BoneTimeline::resetToSetup(SkeletonPose& pose) const {
    SkeletonBonePose& b = pose.bones()[bone_];
    const SkeletonBoneData& setup = pose.data().bones[bone_];
    for (int c = 0; c < keys_.channels(); ++c) setProperty(b, setup, properties_[c], nullptr);
}

}  // namespace engine
