// RigLoader.h — reads an atlas and skeleton pair from disk and poses it.
//
// Page pictures are read only when `withPictures` is set (for drawing); otherwise
// the atlas text alone gives the regions. Errors are the readers' own texts.
#pragma once

#include <string>

#include "ViewOptions.h"
#include "engine/skeleton/SkeletonNode.h"

namespace skeletonview {

// A node posed as the options say (skins, animation at a time, constraints
// applied), or null with `error` set.
engine::Ref<engine::SkeletonNode> loadPosedRig(const ViewOptions& options, bool withPictures,
                                               std::string& error);

}  // namespace skeletonview
