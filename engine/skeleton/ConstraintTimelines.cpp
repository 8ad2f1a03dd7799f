// ConstraintTimelines.cpp — keyed constraint values.
#include "engine/skeleton/ConstraintTimelines.h"

#include <algorithm>

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

// Writes keyed constraint values into the pose's IK, transform, path and physics entries. Both
// timelines sample their channels, pass each float through mix() together with the current and
// setup values, and hand over to resetToSetup() while keys_.before(time) holds. IK flags cannot be
// interpolated, so they step from key to key. The other timeline finds its floats by field number,
// which must mean the same value in the pose table and in the setup table.
void IkTimeline::apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const {
    if (keys_.before(time)) {
        resetToSetup(pose, blend.alpha);
        return;
    }
    float values[2];
    keys_.sample(time, values, false);
    SkeletonIkPose& ik = pose.ik()[size_t(constraint_)];
    const SkeletonIkData& setup = pose.data().ik[size_t(constraint_)];
    ik.mix = mix(ik.mix, setup.mix, values[0], blend);
    ik.softness = mix(ik.softness, setup.softness, values[1], blend);
    // Mix and softness are already blended here; a blend that is not discrete leaves the three
    // flags as they were.
    if (!blend.discrete) return;
    // Ends on the last key at or before time: with keys at 0, 0.5 and 1, time 0.7 gives key 1.
    // flags_ therefore needs one entry per key.
    int key = 0;
    while (key + 1 < keys_.keyCount() && keys_.time(key + 1) <= time) ++key;
    ik.bendDirection = flags_[size_t(key)].bendDirection;
    ik.compress = flags_[size_t(key)].compress;
    ik.stretch = flags_[size_t(key)].stretch;
}

void IkTimeline::resetToSetup(SkeletonPose& pose, float alpha) const {
    SkeletonIkPose& ik = pose.ik()[size_t(constraint_)];
    const SkeletonIkData& setup = pose.data().ik[size_t(constraint_)];
    const SkeletonBlend blend{alpha, SkeletonBlend::From::Current, true};
    ik.mix = mix(ik.mix, setup.mix, setup.mix, blend);
    ik.softness = mix(ik.softness, setup.softness, setup.softness, blend);
    // Flags cannot fade, so any positive alpha restores them in full, while zero leaves them
    // alone.
    if (alpha <= 0) return;
    ik.bendDirection = setup.bendDirection;
    ik.compress = setup.compress;
    ik.stretch = setup.stretch;
}

namespace {
// Field numbers: transform 0..5 = rotate, x, y, scaleX, scaleY, shearY;
// path 0 position, 1 spacing, 2..4 = rotate, x, y.
float* transformField(SkeletonTransformPose& t, int f) {
    // Holds addresses so that the caller can read and write the chosen field. The index is not
    // range-checked and must be 0 to 5.
    float* all[6] = {&t.mixRotate, &t.mixX, &t.mixY, &t.mixScaleX, &t.mixScaleY, &t.mixShearY};
    return all[f];
}
float transformSetup(const SkeletonTransformData& t, int f) {
    // Must list the fields in the same order as transformField(), or a value would blend against
    // another field's setup.
    const float all[6] = {t.mixRotate, t.mixX, t.mixY, t.mixScaleX, t.mixScaleY, t.mixShearY};
    return all[f];
}
float* pathField(SkeletonPathPose& p, int f) {
    float* all[5] = {&p.position, &p.spacing, &p.mixRotate, &p.mixX, &p.mixY};
    return all[f];
}
float pathSetup(const SkeletonPathData& p, int f) {
    const float all[5] = {p.position, p.spacing, p.mixRotate, p.mixX, p.mixY};
    return all[f];
}
// Physics 0..6 = inertia, strength, damping, 1 / mass, wind, gravity, mix.
float* physicsField(SkeletonPhysicsPose& p, int f) {
    float* all[7] = {&p.inertia, &p.strength, &p.damping, &p.massInverse,
                     &p.wind,    &p.gravity,  &p.mix};
    return all[f];
}
float physicsSetup(const SkeletonPhysicsData& p, int f) {
    const float all[7] = {p.inertia, p.strength, p.damping, p.massInverse,
                          p.wind,    p.gravity,  p.mix};
    return all[f];
}
}  // namespace

std::vector<int> ConstraintValuesTimeline::transformMixes() { return {0, 1, 2, 3, 4, 5}; }
std::vector<int> ConstraintValuesTimeline::pathPosition() { return {0}; }
std::vector<int> ConstraintValuesTimeline::pathSpacing() { return {1}; }
std::vector<int> ConstraintValuesTimeline::pathMixes() { return {2, 3, 4}; }

std::vector<int> ConstraintValuesTimeline::physicsSetting(const std::string& name) {
    // The position in this table is the field number, so "wind" gives 4. The null keeps place 3
    // for the inverse mass, which no name selects.
    const char* names[7] = {"inertia", "strength", "damping", nullptr, "wind", "gravity", "mix"};
    for (int f = 0; f < 7; ++f)
        if (names[f] && name == names[f]) return {f};
    // An empty list must not be made into a timeline, as property() reads fields_.front().
    return {};
}

float* ConstraintValuesTimeline::field(SkeletonPose& pose, int f) const {
    // constraint_ counts within the list of its own kind, so target_ has to be checked before it
    // can be used as an index.
    if (target_ == Target::Transform) return transformField(pose.transforms()[size_t(constraint_)], f);
    if (target_ == Target::Physics) return physicsField(pose.physics()[size_t(constraint_)], f);
    return pathField(pose.paths()[size_t(constraint_)], f);
}

float ConstraintValuesTimeline::setup(const SkeletonPose& pose, int f) const {
    if (target_ == Target::Transform) return transformSetup(pose.data().transforms[size_t(constraint_)], f);
    if (target_ == Target::Physics)
        return physicsSetup(pose.data().physics[size_t(constraint_)], f);
    return pathSetup(pose.data().paths[size_t(constraint_)], f);
}

void ConstraintValuesTimeline::apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const {
    if (keys_.before(time)) {
        resetToSetup(pose, blend.alpha);
        return;
    }
    float values[8];
    keys_.sample(time, values, false);
    // Channel c drives field fields_[c]: with pathMixes(), channel 0 goes to field 2, mixRotate.
    // The eight floats above are enough for the longest list offered here, which has six.
    for (size_t c = 0; c < fields_.size(); ++c) {
        float* v = field(pose, fields_[c]);
        *v = mix(*v, setup(pose, fields_[c]), values[c], blend);
    }
}

void ConstraintValuesTimeline::resetToSetup(SkeletonPose& pose, float alpha) const {
    const SkeletonBlend blend{alpha, SkeletonBlend::From::Current, true};
    for (int f : fields_) {
        float* v = field(pose, f);
        *v = mix(*v, setup(pose, f), setup(pose, f), blend);
    }
}

}  // namespace engine
