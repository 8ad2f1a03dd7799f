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
// An entry holds an atlas file name, and no file name is longer than 255 bytes
// (NAME_MAX); the launch skips anything longer without reading it.
inline constexpr size_t kMaxAtlasNameBytes = 255;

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
