// SkeletonConstraints.h — the constraint solvers, run by SkeletonPose in order.
//
// Each reads the current world transforms (its target is already posed), changes
// the applied values or the world transform of its own bones, and leaves the
// recomputation of those bones' children to the pose.
#pragma once

namespace engine {

class SkeletonPose;

void applyIkConstraint(SkeletonPose& pose, int index);
void applyTransformConstraint(SkeletonPose& pose, int index);
void applyPathConstraint(SkeletonPose& pose, int index);
// Simulates the time the pose was given (SkeletonPose::advancePhysics) in fixed
// steps, then offsets the bone's world transform (SkeletonPhysics.cpp).
void applyPhysicsConstraint(SkeletonPose& pose, int index);

// Shared helpers (degrees).
float wrapDegrees(float degrees);   // into [-180, 180)

}  // namespace engine
