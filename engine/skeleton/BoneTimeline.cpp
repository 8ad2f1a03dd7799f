// BoneTimeline.cpp — setup-relative bone values.
#include "engine/skeleton/BoneTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

namespace {

// Poses bones from keys that are stored relative to the setup pose. Each sampled channel is
// combined with the bone's setup value into an absolute target, and blendInto then moves the
// pose's field towards that target by the blend's alpha. The time before the keys begin and
// resetToSetup take the same path with the plain setup value as target. Inherit modes have no
// values in between, so they are stepped and change only in a discrete blend.
float& field(SkeletonBonePose& b, BoneProperty p) {
    switch (p) {
        case BoneProperty::Rotation: return b.rotation;
        case BoneProperty::X: return b.x;
        case BoneProperty::Y: return b.y;
        case BoneProperty::ScaleX: return b.scaleX;
        case BoneProperty::ScaleY: return b.scaleY;
        case BoneProperty::ShearX: return b.shearX;
        case BoneProperty::ShearY: return b.shearY;
    }
    return b.rotation;
}

float setupOf(const SkeletonBoneData& s, BoneProperty p) {
    switch (p) {
        case BoneProperty::Rotation: return s.rotation;
        case BoneProperty::X: return s.x;
        case BoneProperty::Y: return s.y;
        case BoneProperty::ScaleX: return s.scaleX;
        case BoneProperty::ScaleY: return s.scaleY;
        case BoneProperty::ShearX: return s.shearX;
        case BoneProperty::ShearY: return s.shearY;
    }
    return 0;
}

// Setup value combined with a keyed value (`keyed` null = the setup value itself).
float combined(const SkeletonBoneData& s, BoneProperty p, const float* keyed) {
    // Without a key the neutral value is used: factor 1 for scale, offset 0 for the rest. Setup
    // scale 2 keyed 1.5 gives 3; setup rotation 30 keyed 15 gives 45.
    if (p == BoneProperty::ScaleX || p == BoneProperty::ScaleY) return setupOf(s, p) * (keyed ? *keyed : 1);
    return setupOf(s, p) + (keyed ? *keyed : 0);
}

// Rotations blend the short way round.
void blendInto(SkeletonBonePose& b, const SkeletonBoneData& s, BoneProperty p, float target,
               const SkeletonBlend& blend) {
    float& value = field(b, p);
    if (blend.alpha >= 1) {
        value = target;
        return;
    }
    const float from = blend.from == SkeletonBlend::From::Setup ? setupOf(s, p) : value;
    float delta = target - from;
    // Brings the difference into -180 up to, but not including, 180. From 350 to 10 it is -340,
    // the floor gives -1, and the turn becomes +20 instead of almost a full circle back.
    if (p == BoneProperty::Rotation) delta -= 360 * std::floor(delta / 360 + 0.5f);
    value = from + delta * blend.alpha;
}

}  // namespace

BoneTimeline::BoneTimeline(int bone, std::array<BoneProperty, 2> properties,
                           SkeletonKeyframes keys, bool wrapAngles)
    : bone_(bone), properties_(properties), keys_(std::move(keys)), wrapAngles_(wrapAngles) {}

void BoneTimeline::apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const {
    SkeletonBonePose& b = pose.bones()[bone_];
    const SkeletonBoneData& setup = pose.data().bones[bone_];
    if (keys_.before(time)) {
        for (int c = 0; c < keys_.channels(); ++c)
            blendInto(b, setup, properties_[c], combined(setup, properties_[c], nullptr), blend);
        return;
    }
    // Room for two channels, the same limit as properties_.
    float values[2] = {0, 0};
    keys_.sample(time, values, wrapAngles_);
    for (int c = 0; c < keys_.channels(); ++c)
        blendInto(b, setup, properties_[c], combined(setup, properties_[c], &values[c]), blend);
}

void BoneTimeline::resetToSetup(SkeletonPose& pose, float alpha) const {
    SkeletonBonePose& b = pose.bones()[bone_];
    const SkeletonBoneData& setup = pose.data().bones[bone_];
    // Starting from Setup would make start and target equal, so any alpha would jump straight to
    // setup instead of fading.
    const SkeletonBlend blend{alpha, SkeletonBlend::From::Current, true};
    for (int c = 0; c < keys_.channels(); ++c)
        blendInto(b, setup, properties_[c], combined(setup, properties_[c], nullptr), blend);
}

void BoneInheritTimeline::addKey(float time, BoneInherit inherit) {
    // Keys must arrive in ascending time, because apply() searches times_ by bisection.
    times_.push_back(time);
    modes_.push_back(inherit);
}

void BoneInheritTimeline::apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const {
    if (!blend.discrete) return;
    if (times_.empty() || time < times_.front()) {
        resetToSetup(pose, 1);
        return;
    }
    // Finds the first key later than time; the one before it is in force. The check above
    // guarantees that there is one.
    const auto it = std::upper_bound(times_.begin(), times_.end(), time);
    pose.bones()[size_t(bone_)].inherit = modes_[size_t(it - times_.begin()) - 1];
}

void BoneInheritTimeline::resetToSetup(SkeletonPose& pose, float alpha) const {
    if (alpha > 0) pose.bones()[size_t(bone_)].inherit = pose.data().bones[size_t(bone_)].inherit;
}

}  // namespace engine
