// SkeletonPhysics.cpp — physics constraints: a damped spring per moved property.
//
// The model is ours, made from what each setting means, and only approximates the
// editor's: a bone keeps an offset from the pose the animation gives it (position,
// rotation and stretch), and every fixed step
//   1. the bone's movement since the last step (its origin, and its tip for the
//      turning channels), no faster than the limit, pushes the offset back by the
//      inertia — the bone lags behind where it is carried;
//   2. the spring pulls the offset back by the strength, wind pushes along +x and
//      gravity along -y (on the turning channels: their part across the bone, over
//      its length), all divided by the mass;
//   3. the offset's speed keeps the damping's share.
// Then the offsets, weighed by the channel weights and the mix, move the bone's world
// transform; its children follow it. A bone that does not move, with no wind and no
// gravity, never leaves its pose.
#include <algorithm>
#include <cmath>

#include "engine/skeleton/SkeletonConstraints.h"
#include "engine/skeleton/SkeletonPose.h"

namespace engine {

namespace {

// A long stall is not caught up step by step: past this, the time is dropped.
constexpr int kMostStepsPerUpdate = 600;
// Frames of the step's own length add up to a hair under a step in floats; they
// still make one step each rather than none, then two.
constexpr float kStepSlack = 1e-3f;  // of a step

// A spring stiffer than its step can follow would swing wider every step (this
// integration is stable below 2 / step for √(strength / mass)): it is held just under.
constexpr float kStableStepAngle = 1.9f;

void springStep(float& offset, float& velocity, float push, const SkeletonPhysicsPose& p,
                float step) {
    const float stiffest = kStableStepAngle * kStableStepAngle / (step * step);
    const float stiffness = std::min(p.strength * p.massInverse, stiffest);
    velocity += (push * p.massInverse - stiffness * offset) * step;
    velocity *= p.damping;
    offset += velocity * step;
}

bool finite(const SkeletonPhysicsPose& p) {
    return std::isfinite(p.xOffset + p.xVelocity + p.yOffset + p.yVelocity + p.rotateOffset +
                         p.rotateVelocity + p.scaleOffset + p.scaleVelocity);
}

float limited(float move, float most) { return std::clamp(move, -most, most); }

void turn(float& x, float& y, float cs, float sn) {
    const float rx = cs * x - sn * y;
    y = sn * x + cs * y;
    x = rx;
}

}  // namespace

void applyPhysicsConstraint(SkeletonPose& pose, int index) {
    const SkeletonPhysicsData& data = pose.data().physics[size_t(index)];
    SkeletonPhysicsPose& p = pose.physics()[size_t(index)];
    SkeletonBonePose& b = pose.bones()[size_t(data.bone)];
    const float boneLength = pose.data().bones[size_t(data.bone)].length;
    const float scale = std::hypot(b.a, b.c);
    const float length = boneLength * scale;
    const bool turns = (data.rotate > 0 || data.shearX > 0 || data.scaleX > 0) && length > 0;
    // Along the bone (u) and across it (n), in world space.
    const float ux = turns ? b.a / scale : 1, uy = turns ? b.c / scale : 0;
    const float nx = -uy, ny = ux;
    const float tipX = b.worldX + b.a * boneLength, tipY = b.worldY + b.c * boneLength;
    if (!p.started) {
        p.started = true;
        p.lastX = b.worldX;
        p.lastY = b.worldY;
        p.lastTipX = tipX;
        p.lastTipY = tipY;
    }
    const int steps = std::min(int(p.pending / data.step + kStepSlack), kMostStepsPerUpdate);
    if (steps > 0) {
        p.pending = std::clamp(p.pending - float(steps) * data.step, 0.0f, data.step);
        const float most = data.limit * float(steps) * data.step;
        const float dx = limited(b.worldX - p.lastX, most), dy = limited(b.worldY - p.lastY, most);
        if (data.x > 0) p.xOffset -= dx * p.inertia;
        if (data.y > 0) p.yOffset -= dy * p.inertia;
        if (turns) {
            const float tx = limited(tipX - p.lastTipX, most),
                        ty = limited(tipY - p.lastTipY, most);
            p.rotateOffset -= (tx * nx + ty * ny) / length * p.inertia;
            if (data.scaleX > 0) p.scaleOffset -= (tx * ux + ty * uy) / length * p.inertia;
        }
        p.lastX = b.worldX;
        p.lastY = b.worldY;
        p.lastTipX = tipX;
        p.lastTipY = tipY;
        const float across = turns ? (p.wind * nx - p.gravity * ny) / length : 0;
        const float along = turns ? (p.wind * ux - p.gravity * uy) / length : 0;
        for (int i = 0; i < steps; ++i) {
            if (data.x > 0) springStep(p.xOffset, p.xVelocity, p.wind, p, data.step);
            if (data.y > 0) springStep(p.yOffset, p.yVelocity, -p.gravity, p, data.step);
            if (!turns) continue;
            springStep(p.rotateOffset, p.rotateVelocity, across, p, data.step);
            if (data.scaleX > 0) springStep(p.scaleOffset, p.scaleVelocity, along, p, data.step);
        }
        // Settings past any sense (keyed or read) never throw the bone out of the picture.
        if (!finite(p)) pose.resetPhysics(index);
    }
    if (p.mix <= 0) return;
    b.worldX += p.xOffset * p.mix * data.x;
    b.worldY += p.yOffset * p.mix * data.y;
    if (!turns) return;
    const float rotation = p.rotateOffset * p.mix * data.rotate;
    if (rotation != 0) {
        const float cs = std::cos(rotation), sn = std::sin(rotation);
        turn(b.a, b.c, cs, sn);
        turn(b.b, b.d, cs, sn);
    }
    const float shear = p.rotateOffset * p.mix * data.shearX;
    if (shear != 0) turn(b.a, b.c, std::cos(shear), std::sin(shear));
    const float stretch = std::max(0.0f, 1 + p.scaleOffset * p.mix * data.scaleX);
    b.a *= stretch;
    b.c *= stretch;
}

}  // namespace engine
