// SkeletonTimeline.h — one keyed property of an animation.
//
// apply() poses the property for an animation time (before the first key: the
// setup value; after the last: the last key's value) and blends it in by `alpha`:
// 1 replaces the value outright; less moves it that part of the way from the setup
// value (the lowest track) or from the value it has now (tracks above, and an
// animation mixing in over another). Discrete values (attachments, draw order,
// sequence frames, IK bend) cannot be blended: they change only when `discrete` is
// set. resetToSetup() moves the property back to its setup value by `alpha`: an
// entry that gives way does this for what the next animation does not key.
#pragma once

#include <cstdint>

namespace engine {

class SkeletonPose;

struct SkeletonBlend {
    enum class From { Setup, Current };
    float alpha = 1;
    From from = From::Setup;
    bool discrete = true;
};

class SkeletonTimeline {
public:
    virtual ~SkeletonTimeline() = default;
    virtual void apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const = 0;
    virtual void resetToSetup(SkeletonPose& pose, float alpha) const = 0;
    // Time of the last key.
    virtual float lastTime() const = 0;
    // Names what the timeline keys, so mixing can tell which properties two
    // animations share: kind in the top byte, then the item index and a sub-property.
    virtual uint64_t property() const = 0;

    void apply(SkeletonPose& pose, float time) const { apply(pose, time, SkeletonBlend{}); }
    void resetToSetup(SkeletonPose& pose) const { resetToSetup(pose, 1); }

protected:
    enum class Kind : uint64_t {
        Bone = 1,
        SlotColor,
        SlotAttachment,
        DrawOrder,
        Deform,
        Ik,
        Transform,
        Path,
        Sequence,
        Physics
    };
    static uint64_t propertyOf(Kind kind, int index, int sub) {
        return uint64_t(kind) << 56 | uint64_t(uint32_t(index)) << 8 | uint64_t(sub & 0xff);
    }
    // `current` moved towards `target` by the blend (alpha 1: exactly `target`).
    static float mix(float current, float setup, float target, const SkeletonBlend& blend) {
        if (blend.alpha >= 1) return target;
        const float from = blend.from == SkeletonBlend::From::Setup ? setup : current;
        return from + (target - from) * blend.alpha;
    }
};

}  // namespace engine
