// SkeletonVertices.h — world positions of an attachment in the current pose.
//
// Positions are in the skeleton's space (the pose's world), two floats per vertex;
// texture coordinates and triangles stay on the attachment. Call after
// SkeletonPose::updateWorldTransform().
#pragma once

#include <vector>

namespace engine {

class SkeletonPose;
struct SkeletonAttachment;

// Writes the attachment's vertices of `slot` into `out` (resized); returns the
// vertex count (4 for a region, 1 for a point). When it is the attachment the slot
// shows, the slot's deform offsets and sequence frame apply.
int computeWorldVertices(const SkeletonPose& pose, int slot,
                         const SkeletonAttachment& attachment, std::vector<float>& out);

}  // namespace engine
