// LevelScreenContent.h — the letter map's constant content: where each tree, letter
// and cloud stands, in points of the 1024 x 768 reference (the map is 3072 tall).
//
// The tables are authored values; the screen converts them with DesignScaleX/Y when
// it builds. Entry k - 1 belongs to tree, letter or cloud k, so callers that index
// from 1 (as the screen's fields do) subtract one here and nowhere else.
#pragma once

#include <array>

#include "engine/core/Geometry.h"

namespace pellowin::levelmap {

inline constexpr int kTreeCount = 15;
inline constexpr int kLetterCount = 26;
inline constexpr int kCloudCount = 6;

// Authored tree points; each tree is planted 100 units below its point.
extern const std::array<engine::Vec2, kTreeCount> kTreePoints;
// Letter n (1 = A … 26 = Z) in mapLayer, a winding path from the bottom up.
extern const std::array<engine::Vec2, kLetterCount> kLetterPoints;
// Where each cloud starts every pass, beyond the right edge.
extern const std::array<engine::Vec2, kCloudCount> kCloudPoints;

// The scroll range of mapLayer's y position, in reference units.
inline constexpr float kScrollLowest = -2300.0f;
inline constexpr float kScrollHighest = 0.0f;

// Tint of every cloud, so they read as evening light over the meadow.
inline constexpr engine::Color3B kCloudTint{235, 200, 180};

}  // namespace pellowin::levelmap
