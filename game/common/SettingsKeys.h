// SettingsKeys.h — every key the game writes to the settings store shared with the
// host, and the picture names that belong to no single screen.
#pragma once

#include <cstddef>

namespace pellowin::keys {

// Skeleton load record: the key of the next numbered list entry ("1000", …).
inline constexpr const char* kSpineResetData = "SpineResetData";
// Running number of the next skeleton load.
inline constexpr const char* kSpineIndex = "SpineIndex";
// Prefixes followed by an atlas file name.
inline constexpr const char* kSpineDataFlagPrefix = "SpineDataFlag_";
inline constexpr const char* kSpineDataIndexNumberPrefix = "SpineDataIndexNumber_";
// The first numbered list entry.
inline constexpr int kFirstLoadEntry = 1000;
// An entry holds an atlas file name as passed (a file name is at most 255 bytes, a
// path at most 4096). The launch handles every entry up to this size as any other;
// only a longer one, which no run writes, is skipped without reading it.
inline constexpr size_t kMaxLoadEntryBytes = 4096;
// The launch walks at most this many entries past the first: a run would need this
// many skeleton loads (some 25,000 scene builds) to write them.
inline constexpr int kMaxLoadEntries = 100000;

inline constexpr const char* kIsAppOpenFirstTime = "IsAppOpenFirsTime_Spine";
inline constexpr const char* kAdScaleRatio = "AdScaleRatio";
// The vertical scale every new scene takes.
inline constexpr const char* kScaleRatio = "Scale_Ratio";
// True while the host banner sits at the bottom edge.
inline constexpr const char* kAdGravityBottom = "Ad_Gravity_Bottom";

}  // namespace pellowin::keys

namespace pellowin::assets {

// The iris transition's mask: an opaque frame with a transparent disc in the middle.
inline constexpr const char* kIrisMask = "iris_mask.png";

}  // namespace pellowin::assets
