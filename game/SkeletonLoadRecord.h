// SkeletonLoadRecord.h — the one load path for every skeletal character.
//
// Besides loading the atlas and the skeleton data it leaves a record of each load in
// the settings store shared with the host, keyed by the atlas file name:
//   "SpineDataFlag_" + atlas         bool   true: loaded since the last launch
//   "SpineIndex"                     int    running number of the next load
//   "SpineDataIndexNumber_" + atlas  int    running number of the atlas's latest load
//   "<n>" (n = "SpineResetData")     text   the atlas name, one entry per load
//   "SpineResetData"                 int    key of the next entry (1000 at launch)
// Each entry is flushed at once. The launch walks the list to clear the flags.
#pragma once

#include <string>

#include "engine/skeleton/SkeletonNode.h"

namespace pellowin {

// Never null: a missing atlas or skeleton is reported through the engine assertion
// and gives a node without usable data; the record is written all the same.
engine::Ref<engine::SkeletonNode> createRecordedSkeleton(const std::string& skeletonFile,
                                                         const std::string& atlasFile,
                                                         float scale);

}  // namespace pellowin
