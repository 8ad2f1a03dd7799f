// SkeletonConstraints.cpp — IK and transform constraints.
//
// IK works in the space the bone inherits from its parent: a bone's x axis points at
// a world point when its local direction points at that point taken back through
// the inherited matrix, so scale and reflection of the parent need no special cases.
// The two-bone solver places the elbow with the law of cosines on world lengths and
// turns each bone by the world angle it is off, converted back to a local angle
// (turned the other way under a reflecting parent). Mixes blend local rotations.
#include "engine/skeleton/SkeletonConstraints.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

namespace {

// Applies one IK or transform constraint to a pose. The two entry points at the end take the fixed
// definition from the pose's data and the current mixes from the pose, both under the same index,
// and hand them to a solver. The IK solvers and the local transform change a bone's local values
// and call updateBone() to carry them into its world matrix, parent before child. The world
// transform edits the world matrix directly and leaves the local values alone. World positions of
// the bones and target must be up to date on entry.
constexpr float kPi = 3.14159265358979323846f;
constexpr float kRadToDeg = 180.0f / kPi;
constexpr float kDegToRad = kPi / 180.0f;
// Lengths and determinants below this are treated as zero, before they can become divisors.
constexpr float kEpsilon = 1e-5f;

float worldAngle(const SkeletonBonePose& b) { return std::atan2(b.c, b.a) * kRadToDeg; }

void rotateWorld(SkeletonBonePose& b, float degrees) {
    const float cs = std::cos(degrees * kDegToRad), sn = std::sin(degrees * kDegToRad);
    // All four values are copied first, because each result needs inputs that the assignments
    // overwrite. The bone's position is not touched.
    const float a = b.a, c = b.c, bb = b.b, d = b.d;
    b.a = cs * a - sn * c;
    b.c = sn * a + cs * c;
    b.b = cs * bb - sn * d;
    b.d = sn * bb + cs * d;
}

float inheritedSign(const SkeletonPose& pose, int bone) {
    float a, b, c, d;
    pose.parentMatrix(bone, a, b, c, d);
    // A negative determinant means the parent mirrors: a local turn of +10 degrees then shows as
    // -10 in the world, and the solver multiplies by this sign to make up for it.
    return a * d - b * c < 0 ? -1.0f : 1.0f;
}

void solveOne(SkeletonPose& pose, int index, float tx, float ty, const SkeletonIkPose& ik, bool uniform) {
    SkeletonBonePose& bone = pose.bones()[size_t(index)];
    float pa, pb, pc, pd;
    pose.parentMatrix(index, pa, pb, pc, pd);
    const float det = pa * pd - pb * pc;
    // A parent flattened to a line or a point has no inverse, so the bone stays as it was posed.
    if (std::fabs(det) < kEpsilon) return;
    const float dx = tx - bone.worldX, dy = ty - bone.worldY;
    const float lx = (pd * dx - pb * dy) / det, ly = (pa * dy - pc * dx) / det;
    // Shear on the x axis turns it on top of the rotation, so it is taken off the wanted angle.
    // With a negative scale the axis points backwards, hence the half turn below.
    float aim = std::atan2(ly, lx) * kRadToDeg - bone.ashearX;
    if (bone.ascaleX < 0) aim += 180;
    // Turns the short way round: from 170 towards -170 the raw difference of -340 wraps to 20, and
    // a mix of 0.5 ends at 180.
    bone.arotation += wrapDegrees(aim - bone.arotation) * ik.mix;
    // Measured in the parent's space, the same space as lx and ly, so the two can be compared.
    const float length = pose.data().bones[size_t(index)].length * std::fabs(bone.ascaleX);
    if ((ik.compress || ik.stretch) && length > kEpsilon) {
        const float distance = std::hypot(lx, ly);
        if ((ik.compress && distance < length) || (ik.stretch && distance > length)) {
            // Length 100, distance 150 and mix 0.5 give a factor of 1.25, halfway to reaching the
            // target.
            const float s = (distance / length - 1) * ik.mix + 1;
            bone.ascaleX *= s;
            if (uniform) bone.ascaleY *= s;
        }
    }
    pose.updateBone(index);
}

// Distance the chain actually reaches for a target `d` away: from `reach - softness`
// on it eases in along a parabola that meets full extension at `reach + softness`,
// so a target pulled out of reach slows the limb down instead of snapping it straight.
float softened(float d, float reach, float softness) {
    if (softness <= 0) return d;
    const float start = reach - softness;
    if (d <= start) return d;
    // With reach 100 and softness 20 the easing starts at 80. A target at 100 gives t = 0.5 and a
    // distance of 95; from 120 on t stays 1 and the result is 100.
    const float t = std::min(1.0f, (d - start) / (2 * softness));
    return start + softness * (1 - (1 - t) * (1 - t));
}

void solveTwo(SkeletonPose& pose, int parentIndex, int childIndex, float tx, float ty,
              const SkeletonIkPose& ik, bool uniform) {
    auto& bones = pose.bones();
    SkeletonBonePose& parent = bones[size_t(parentIndex)];
    SkeletonBonePose& child = bones[size_t(childIndex)];
    const float childLength = pose.data().bones[size_t(childIndex)].length;
    // World lengths depend on the current scale, so they are measured again after stretching.
    const auto measure = [&](float& l1, float& l2) {
        l1 = std::hypot(child.worldX - parent.worldX, child.worldY - parent.worldY);
        l2 = childLength * std::hypot(child.a, child.c);
    };
    float l1, l2;
    measure(l1, l2);
    float d = std::hypot(tx - parent.worldX, ty - parent.worldY);
    // Stretching applies only past full extension and bypasses the softening, which would
    // otherwise pull back the distance the bones were just scaled to cover.
    if (ik.stretch && d > l1 + l2 && l1 + l2 > kEpsilon) {
        const float s = (d / (l1 + l2) - 1) * ik.mix + 1;
        parent.ascaleX *= s;
        if (uniform) parent.ascaleY *= s;
        pose.updateBone(parentIndex);
        pose.updateBone(childIndex);
        measure(l1, l2);
    } else {
        d = softened(d, l1 + l2, ik.softness);
    }
    // A zero upper length would divide by zero in the cosine below.
    if (l1 < kEpsilon) return;
    // Keeps to distances the two bones can form: lengths 50 and 30 allow 20 to 80. A farther
    // target straightens the limb towards it, a nearer one folds it.
    const float reach = std::clamp(d, std::fabs(l1 - l2), l1 + l2);
    // Lengths 3 and 4 with reach 5 give (9 + 25 - 16) / 30 = 0.6, an angle of about 53 degrees
    // between the upper bone and the line to the target.
    const float cosine = reach > kEpsilon ? (l1 * l1 + reach * reach - l2 * l2) / (2 * l1 * reach) : 1;
    const float toTarget = std::atan2(ty - parent.worldY, tx - parent.worldX);
    // A positive bend turns the child counter-clockwise from its parent.
    const float elbowAngle = toTarget - float(ik.bendDirection) * std::acos(std::clamp(cosine, -1.0f, 1.0f));
    // The child aims at this reachable point, not at the target itself, which may be too far or
    // too near.
    const float tipX = parent.worldX + reach * std::cos(toTarget);
    const float tipY = parent.worldY + reach * std::sin(toTarget);

    // The full solution is posed first and blended afterwards, so the starting angles have to be
    // kept.
    const float parentStart = parent.arotation, childStart = child.arotation;
    const float towardsChild =
        std::atan2(child.worldY - parent.worldY, child.worldX - parent.worldX) * kRadToDeg;
    const float parentTurn =
        wrapDegrees(elbowAngle * kRadToDeg - towardsChild) * inheritedSign(pose, parentIndex);
    // The parent is turned completely before the child is measured, because the child's aim starts
    // from the solved elbow position.
    parent.arotation = parentStart + parentTurn;
    pose.updateBone(parentIndex);
    pose.updateBone(childIndex);
    const float childAim = std::atan2(tipY - child.worldY, tipX - child.worldX) * kRadToDeg;
    const float childTurn = wrapDegrees(childAim - worldAngle(child)) * inheritedSign(pose, childIndex);

    // Each turn is now scaled from its starting angle: at mix 0.5 a solved turn of 40 degrees
    // becomes 20. Both bones are updated again to replace the full-strength pose.
    parent.arotation = parentStart + parentTurn * ik.mix;
    child.arotation = childStart + childTurn * ik.mix;
    pose.updateBone(parentIndex);
    pose.updateBone(childIndex);
}

void transformWorld(SkeletonPose& pose, const SkeletonTransformData& data,
                    const SkeletonTransformPose& mix) {
    const SkeletonBonePose& t = pose.bones()[size_t(data.target)];
    // Under a mirrored target, angles run the other way, so the angular offsets change sign.
    const bool reflected = t.a * t.d - t.b * t.c < 0;
    const float offsetRotation = reflected ? -data.offsetRotation : data.offsetRotation;
    const float offsetShearY = reflected ? -data.offsetShearY : data.offsetShearY;
    const float targetAngle = std::atan2(t.c, t.a) * kRadToDeg;
    const float targetScaleX = std::hypot(t.a, t.c), targetScaleY = std::hypot(t.b, t.d);
    // The angle between the target's two axes, 90 degrees when there is no shear. It may lie
    // outside -180..180 and is wrapped where it is used.
    const float targetShear = std::atan2(t.d, t.b) * kRadToDeg - targetAngle;
    // The offset is a point in the target's own space, so it turns and scales with the target.
    const float px = t.a * data.offsetX + t.b * data.offsetY + t.worldX;
    const float py = t.c * data.offsetX + t.d * data.offsetY + t.worldY;
    for (int index : data.bones) {
        SkeletonBonePose& b = pose.bones()[size_t(index)];
        if (mix.mixRotate != 0) {
            const float turn = data.relative ? targetAngle + offsetRotation
                                             : targetAngle - worldAngle(b) + offsetRotation;
            rotateWorld(b, wrapDegrees(turn) * mix.mixRotate);
        }
        if (data.relative) {
            b.worldX += px * mix.mixX;
            b.worldY += py * mix.mixY;
        } else {
            b.worldX += (px - b.worldX) * mix.mixX;
            b.worldY += (py - b.worldY) * mix.mixY;
        }
        const auto scaleAxis = [&](float& x, float& y, float target, float offset, float m) {
            const float s = std::hypot(x, y);
            if (m == 0 || s < kEpsilon) return;
            // Bone scale 2, target 3, no offset and mix 0.5: the absolute form gives a factor of
            // 1.25 and ends at 2.5; the relative form gives 2 and ends at 4.
            const float f = data.relative ? (target - 1 + offset) * m + 1 : (s + (target - s + offset) * m) / s;
            x *= f;
            y *= f;
        };
        scaleAxis(b.a, b.c, targetScaleX, data.offsetScaleX, mix.mixScaleX);
        scaleAxis(b.b, b.d, targetScaleY, data.offsetScaleY, mix.mixScaleY);
        if (mix.mixShearY != 0) {
            const float xAngle = worldAngle(b);
            const float yAngle = std::atan2(b.d, b.b) * kRadToDeg;
            const float shear = yAngle - xAngle;
            // The relative form subtracts the right angle, so a target without shear adds nothing.
            const float turn = data.relative ? targetShear - 90 + offsetShearY
                                             : targetShear - shear + offsetShearY;
            // Only the y axis is turned, at its current length, and its angle is read after the
            // rotation and scale steps so that their results are kept.
            const float y = (xAngle + shear + wrapDegrees(turn) * mix.mixShearY) * kDegToRad;
            const float length = std::hypot(b.b, b.d);
            b.b = std::cos(y) * length;
            b.d = std::sin(y) * length;
        }
    }
}

void transformLocal(SkeletonPose& pose, const SkeletonTransformData& data,
                    const SkeletonTransformPose& mix) {
    const SkeletonBonePose& t = pose.bones()[size_t(data.target)];
    for (int index : data.bones) {
        SkeletonBonePose& b = pose.bones()[size_t(index)];
        if (data.relative) {
            b.arotation += (t.arotation + data.offsetRotation) * mix.mixRotate;
            b.ax += (t.ax + data.offsetX) * mix.mixX;
            b.ay += (t.ay + data.offsetY) * mix.mixY;
            // Subtracting 1 makes a target at scale 1 with no offset leave the bone's scale
            // unchanged, whatever the mix.
            b.ascaleX *= (t.ascaleX - 1 + data.offsetScaleX) * mix.mixScaleX + 1;
            b.ascaleY *= (t.ascaleY - 1 + data.offsetScaleY) * mix.mixScaleY + 1;
            b.ashearY += (t.ashearY + data.offsetShearY) * mix.mixShearY;
        } else {
            b.arotation += wrapDegrees(t.arotation + data.offsetRotation - b.arotation) * mix.mixRotate;
            b.ax += (t.ax + data.offsetX - b.ax) * mix.mixX;
            b.ay += (t.ay + data.offsetY - b.ay) * mix.mixY;
            b.ascaleX += (t.ascaleX + data.offsetScaleX - b.ascaleX) * mix.mixScaleX;
            b.ascaleY += (t.ascaleY + data.offsetScaleY - b.ascaleY) * mix.mixScaleY;
            b.ashearY += (t.ashearY + data.offsetShearY - b.ashearY) * mix.mixShearY;
        }
        pose.updateBone(index);
    }
}

}  // namespace

// Maps an angle into -180 up to but not including 180: 190 becomes -170, and 180 itself becomes
// -180.
float wrapDegrees(float degrees) { return degrees - 360 * std::floor(degrees / 360 + 0.5f); }

void applyIkConstraint(SkeletonPose& pose, int index) {
    const SkeletonIkData& data = pose.data().ik[size_t(index)];
    const SkeletonIkPose& ik = pose.ik()[size_t(index)];
    if (ik.mix == 0) return;
    const SkeletonBonePose& target = pose.bones()[size_t(data.target)];
    // Sizes other than one are taken as two bones, which relies on readIk() having refused empty
    // and longer lists.
    if (data.bones.size() == 1) solveOne(pose, data.bones[0], target.worldX, target.worldY, ik, data.uniform);
    else solveTwo(pose, data.bones[0], data.bones[1], target.worldX, target.worldY, ik, data.uniform);
}

void applyTransformConstraint(SkeletonPose& pose, int index) {
    const SkeletonTransformData& data = pose.data().transforms[size_t(index)];
    const SkeletonTransformPose& mix = pose.transforms()[size_t(index)];
    if (data.local) transformLocal(pose, data, mix);
    else transformWorld(pose, data, mix);
}

}  // namespace engine
