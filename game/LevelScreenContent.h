// LevelScreenContent.h — the letter map's constant content: where each tree, letter
// and cloud stands, in points of the 1024 x 768 reference (the map is 3072 tall), and
// the screen's pictures, sounds, places, timings and timer keys, kept as the main
// screen keeps its own (MainScreenContent.h).
//
// The tables are authored values; the screen converts them with designPoint when it
// builds. Entry k - 1 belongs to tree, letter or cloud k, so callers that index from 1
// (as the screen's fields do) subtract one here and nowhere else.
#pragma once

#include <array>
#include <cstdint>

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

// --- pictures and sounds ---------------------------------------------------------------
inline constexpr const char* kTopBackground = "ls_bg_i5_2.png";
inline constexpr const char* kBottomBackground = "ls_bg_i5_1.png";
inline constexpr const char* kTreePattern = "ls_Tree%d.png";
inline constexpr const char* kLetterPattern = "ls_Alphabet_%d.png";
inline constexpr const char* kHomePicture = "ls_home.png";
inline constexpr const char* kCloud = "img_Cloud.png";
inline constexpr const char* kMusic = "LEVEL SCREEN.mp3";
inline constexpr const char* kClick = "Other button.mp3";
inline constexpr const char* kScreenName = "Pellowin_Level Screen";

// --- places (reference units) -------------------------------------------------------------
inline constexpr engine::Vec2 kMapSize{1024, 2304};
inline constexpr engine::Vec2 kTopBackgroundAt{512, 2304};
inline constexpr engine::Vec2 kBottomBackgroundAt{512, 768};
inline constexpr engine::Vec2 kHomeAt{70, 710};
inline constexpr float kTreePlantedBelow = 100;
inline constexpr float kCloudDistance = -2000;   // leftwards across the whole map
inline constexpr int kHomeMenuZ = 10;
inline constexpr int kBurstLayerZ = 800;
inline constexpr uint8_t kLetterOpacity = 255;

// --- motion ------------------------------------------------------------------------------
inline constexpr double kPanSeconds = 7.0;          // the opening pan, top to bottom
// Tree i rests 1 + 0.4 i s, sways 5° each way for 1 s, stretches to 1.1 in height.
inline constexpr double kTreeRestBase = 1;
inline constexpr double kTreeRestStep = 0.4;
inline constexpr double kTreeSwaySeconds = 1;
inline constexpr float kTreeSwayDegrees = 5;
inline constexpr double kTreeStretchSeconds = 0.5;
inline constexpr float kTreeStretch = 1.1f;
inline constexpr double kTreeSettleSeconds = 0.2;
inline constexpr double kHomeBeatRest = 3;
inline constexpr double kHomeBeatSeconds = 0.5;
inline constexpr float kHomeBeatGrowth = 0.1f;      // × half sum
// Cloud j waits 3 + 1.2 j s; each crossing lasts 22 s plus up to 18 s more.
inline constexpr double kCloudWaitBase = 3;
inline constexpr double kCloudWaitStep = 1.2;
inline constexpr double kCrossingSeconds = 22.0;
inline constexpr double kCrossingSpreadSeconds = 18.0;
// Stands for the life of the scene, as the other screens' endless cycles do.
inline constexpr uint32_t kCloudPasses = 999999999u;

// --- timers (seconds after the screen starts) -----------------------------------------------
inline constexpr double kKeypadOnAt = 2.0;
inline constexpr double kTouchOnAt = 7.5;
inline constexpr double kShowMoreAt = 1.5;
inline constexpr double kFullAdAt = 1.5;

// --- input -----------------------------------------------------------------------------
inline constexpr double kSquashSeconds = 0.3;
inline constexpr float kSquashScale = 0.8f;         // × half sum
inline constexpr double kUnsquashSeconds = 0.08;
inline constexpr float kBurstDelaySeconds = 0.1f;
inline constexpr double kDragWindowSeconds = 0.5;
inline constexpr double kLeaveDelaySeconds = 0.5;   // a letter chosen to the play area
inline constexpr double kPlayIrisSeconds = 1.0;
inline constexpr double kBackIrisSeconds = 0.5;
inline constexpr double kHomeIrisSeconds = 1.0;
inline constexpr double kHomePressSeconds = 0.1;
inline constexpr float kHomePressScale = 1.2f;      // × half sum

// --- timer keys: each names the operation it runs --------------------------------------------
inline constexpr const char* kSettouchOnKey = "SettouchOn";
inline constexpr const char* kSetKeypadOnKey = "Set_Keypad_On";
inline constexpr const char* kShowMoreButtonKey = "showMoreButton";
inline constexpr const char* kLoadFullAdKey = "Load_Full_Ad";
inline constexpr const char* kCheckLayerPosKey = "checkLayerPos";
inline constexpr const char* kCheckMoveKey = "checkMove";
inline constexpr const char* kNavigateToLevelKey = "navigate_To_Level";

}  // namespace pellowin::levelmap
