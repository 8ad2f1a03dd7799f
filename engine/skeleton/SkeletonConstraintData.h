// SkeletonConstraintData.h — IK, transform, path and physics constraints as read from the file.
//
// Constraints run in their `order` (smaller first, across all three kinds), each
// after the bones it reads are posed and before the children of the bones it moves.
// Mixes blend between the animated pose (0) and the constrained one (1).
#pragma once

#include <string>
#include <vector>

namespace engine {

struct SkeletonConstraintBase {
    std::string name;
    int order = 0;
    bool skinRequired = false;     // active only while a skin lists it
    std::vector<int> bones;        // the constrained bones
};

// One bone turns to point at the target; two bones bend like an arm.
struct SkeletonIkData : SkeletonConstraintBase {
    int target = -1;               // bone
    float mix = 1, softness = 0;
    int bendDirection = 1;         // +1 or -1
    bool compress = false, stretch = false, uniform = false;
};

// Copies the target's rotation, position, scale and shear (plus offsets) onto the
// bones, in world space or local space, absolutely or relative to each bone.
struct SkeletonTransformData : SkeletonConstraintBase {
    int target = -1;               // bone
    bool local = false, relative = false;
    float offsetRotation = 0, offsetX = 0, offsetY = 0;
    float offsetScaleX = 0, offsetScaleY = 0, offsetShearY = 0;
    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
};

enum class PathPositionMode { Fixed, Percent };
enum class PathSpacingMode { Length, Fixed, Percent, Proportional };
enum class PathRotateMode { Tangent, Chain, ChainScale };

// Lays the bones along the path attachment of the target slot.
struct SkeletonPathData : SkeletonConstraintBase {
    int target = -1;               // slot
    PathPositionMode positionMode = PathPositionMode::Percent;
    PathSpacingMode spacingMode = PathSpacingMode::Length;
    PathRotateMode rotateMode = PathRotateMode::Tangent;
    float offsetRotation = 0, position = 0, spacing = 0;
    float mixRotate = 1, mixX = 1, mixY = 1;
};

// A spring on one bone (4.2): the bone lags behind its own movement and swings back
// (SkeletonPhysics.h). Each channel weight (0..1) says how much of the simulated
// offset reaches that property; lengths and forces are in skeleton units at the
// load scale.
struct SkeletonPhysicsData : SkeletonConstraintBase {
    int bone = -1;
    float x = 0, y = 0, rotate = 0, scaleX = 0, shearX = 0;
    float limit = 5000;           // movement speed (units/s) past which more has no more effect
    float step = 1.0f / 60;       // seconds per simulation step (1 / fps)
    float inertia = 1;            // share of the bone's movement it lags behind by
    float strength = 100;         // spring stiffness pulling the offset back
    float damping = 1;            // share of the offset's speed kept per step
    float massInverse = 1;        // 1 / mass
    float wind = 0, gravity = 0;  // constant accelerations along +x and -y
    float mix = 1;                // 0: no physics, 1: all of it
};

}  // namespace engine
