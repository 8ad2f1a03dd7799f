// RigOutputs.h — what skeletonview writes about a posed rig.
#pragma once

#include <string>

#include "engine/skeleton/SkeletonNode.h"

namespace skeletonview {

// "bounds X Y W H": the box of the visible attachments, skeleton space, y up.
std::string boundsLine(const engine::SkeletonNode& node);
// A JSON array, one {name, a, b, c, d, x, y} per bone (world transform, skeleton
// space). False with `error` set when the file cannot be written.
bool writeBones(const engine::SkeletonNode& node, const std::string& path, std::string& error);
// The pose fitted into a picture (longer side 512 pixels, transparent background).
bool writePicture(engine::SkeletonNode& node, const std::string& path, std::string& error);

}  // namespace skeletonview
