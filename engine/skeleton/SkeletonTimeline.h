// SkeletonTimeline.h — one keyed property of an animation.
//
// apply() poses the property for an animation time (before the first key: the
// setup value; after the last: the last key's value). resetToSetup() puts the
// property back to its setup value: an entry that is replaced on its track does
// this once for everything it keyed, so nothing of the old animation lingers where
// the new one does not key.
#pragma once

namespace engine {

class SkeletonPose;

class SkeletonTimeline {
public:
    virtual ~SkeletonTimeline() = default;
    virtual void apply(SkeletonPose& pose, float time) const = 0;
    virtual void resetToSetup(SkeletonPose& pose) const = 0;
    // Time of the last key.
    virtual float lastTime() const = 0;
};

}  // namespace engine
