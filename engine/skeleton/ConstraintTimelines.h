// ConstraintTimelines.h — keys for the animatable values of IK, transform and path
// constraints.
//
// IK keys blend mix and softness and step bend direction, compress and stretch.
// Transform keys blend the six mixes; path keys blend position, spacing or the
// three mixes; physics keys blend one spring setting each. Values replace (alpha 1)
// or blend into the constraint's pose values.
#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonKeyframes.h"
#include "engine/skeleton/SkeletonTimeline.h"

namespace engine {

struct SkeletonIkPose;
struct SkeletonTransformPose;
struct SkeletonPathPose;
struct SkeletonPhysicsPose;

class IkTimeline : public SkeletonTimeline {
public:
    struct Flags {
        int bendDirection;
        bool compress, stretch;
    };
    // `keys` has two channels: mix, softness.
    IkTimeline(int constraint, SkeletonKeyframes keys, std::vector<Flags> flags)
        : constraint_(constraint), keys_(std::move(keys)), flags_(std::move(flags)) {}

    using SkeletonTimeline::apply;
    using SkeletonTimeline::resetToSetup;
    void apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const override;
    void resetToSetup(SkeletonPose& pose, float alpha) const override;
    float lastTime() const override { return keys_.lastTime(); }
    uint64_t property() const override { return propertyOf(Kind::Ik, constraint_, 0); }

private:
    int constraint_;
    SkeletonKeyframes keys_;
    std::vector<Flags> flags_;
};

// Float values of a transform, path or physics constraint, one channel each.
class ConstraintValuesTimeline : public SkeletonTimeline {
public:
    enum class Target { Transform, Path, Physics };
    // `fields` are offsets into SkeletonTransformPose / SkeletonPathPose /
    // SkeletonPhysicsPose, found with the helpers below; one per channel of `keys`.
    ConstraintValuesTimeline(Target target, int constraint, std::vector<int> fields, SkeletonKeyframes keys)
        : target_(target), constraint_(constraint), fields_(std::move(fields)), keys_(std::move(keys)) {}

    static std::vector<int> transformMixes();                // rotate, x, y, scaleX, scaleY, shearY
    static std::vector<int> pathPosition();
    static std::vector<int> pathSpacing();
    static std::vector<int> pathMixes();                     // rotate, x, y
    // One of "inertia", "strength", "damping", "wind", "gravity", "mix"; empty for
    // another name (mass keys, kept as 1 / mass, would bend their curves: not played).
    static std::vector<int> physicsSetting(const std::string& name);

    using SkeletonTimeline::apply;
    using SkeletonTimeline::resetToSetup;
    void apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const override;
    void resetToSetup(SkeletonPose& pose, float alpha) const override;
    float lastTime() const override { return keys_.lastTime(); }
    uint64_t property() const override {
        const Kind kind = target_ == Target::Transform ? Kind::Transform
                          : target_ == Target::Path    ? Kind::Path
                                                       : Kind::Physics;
        return propertyOf(kind, constraint_, fields_.front());
    }

private:
    float* field(SkeletonPose& pose, int f) const;
    float setup(const SkeletonPose& pose, int f) const;

    Target target_;
    int constraint_;
    std::vector<int> fields_;
    SkeletonKeyframes keys_;
};

}  // namespace engine
