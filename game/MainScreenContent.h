// MainScreenContent.h — the main screen's pictures, sounds, places and timings.
//
// Positions are points of the 1024 x 768 reference (mapped through designPoint)
// unless a name says otherwise. Kept out of the build code so that the screen's
// files read as the order of the build.
#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/platform/Random.h"
#include "game/common/DesignScale.h"

namespace pellowin::mainscreen {

struct ReferencePoint {
    float x, y;
};

struct CharacterEntry {
    const char* skeleton;
    const char* atlas;
    ReferencePoint at;
};

// --- pictures ----------------------------------------------------------------------
inline constexpr const char* kBackground = "main_bgi5.png";
inline constexpr const char* kCloud = "main_skyCloud.png";
inline constexpr const char* kBird = "main_Bird.png";
inline constexpr const char* kTreePattern = "main_tree%d.png";
inline constexpr const char* kShadow = "main_plSHadow.png";
inline constexpr const char* kBee = "main_Bee.png";
inline constexpr const char* kEffectsOn = "Setting_4_1.png";
inline constexpr const char* kEffectsOff = "Setting_4_2.png";
inline constexpr const char* kShare = "Setting_5_1.png";
inline constexpr const char* kTitle = "Title.png";
inline constexpr const char* kPlay = "main_Play.png";
inline constexpr const char* kMusicOn = "main_Soundon.png";
inline constexpr const char* kMusicOff = "main_Soundoff.png";
inline constexpr const char* kBurst = "ToolCompleteParticle.plist";

// --- sounds ------------------------------------------------------------------------
inline constexpr const char* kMusic = "MAIN SCREEN.mp3";
inline constexpr const char* kEntrySound = "PELLOWIN.mp3";
inline constexpr const char* kClick = "Other button.mp3";
inline constexpr const char* kBurstSound = "particle 1.mp3";

inline constexpr const char* kScreenName = "Pellowin_Main Screen";
inline constexpr const char* kIdleAnimation = "Idle";
inline constexpr const char* kScreenshot = "Image_Save.png";

// --- scenery -----------------------------------------------------------------------
inline constexpr ReferencePoint kBackgroundAt{512, 385};
inline constexpr int kCloudCount = 6;
inline constexpr int kBirdCount = 3;
// A cloud (or bird) comes back at base + spread × u on each axis.
inline constexpr ReferencePoint kCloudBase{1500, 600};
inline constexpr ReferencePoint kCloudSpread{100, 180};
inline constexpr ReferencePoint kBirdBase{1200, 650};
inline constexpr ReferencePoint kBirdSpread{100, 100};
inline constexpr double kCrossingSeconds = 50;       // plus up to 10 s more
inline constexpr double kCrossingSpreadSeconds = 10;
inline constexpr float kCrossingDistance = -2000;    // reference units, leftwards
inline constexpr double kCloudStagger = 12;          // cloud i waits 12 × i s
// Every endless cycle repeats this many times: the life of the scene.
inline constexpr unsigned kForever = 999999999u;
inline constexpr float kDipHeight = -10;              // design points
inline constexpr double kBirdDipSeconds = 2.0;
inline constexpr double kBeeDipSeconds = 3.0;
inline constexpr float kTreeSway = 5;                 // degrees each way
inline constexpr float kMusicSway = 10;

// Trees 1..6, in file order (index 0 unused).
inline constexpr std::array<ReferencePoint, 7> kTreeAt{{
    {0, 0}, {159, 316}, {38, 328}, {806, 305}, {347, 330}, {630, 301}, {938, 304}}};

inline constexpr std::array<CharacterEntry, 5> kCharacters{{
    {"alphaA.json", "alphaA.atlas", {727, 175}},
    {"alphaB.json", "alphaB.atlas", {137, 128}},
    {"alphaE.json", "alphaE.atlas", {321, 160}},
    {"alphaG.json", "alphaG.atlas", {550, 155}},
    {"alphaH.json", "alphaH.atlas", {913, 159}},
}};
inline constexpr float kCharacterTimeScale = 0.7f;
inline constexpr ReferencePoint kBeeAt{115, 96};

// --- title and buttons -------------------------------------------------------------
inline constexpr ReferencePoint kEffectsFrom{1572, 710};
inline constexpr ReferencePoint kEffectsTo{60, 700};
inline constexpr ReferencePoint kShareFrom{-1573, 570};
inline constexpr ReferencePoint kShareTo{60, 570};
inline constexpr double kSlideInSeconds = 1.0;
inline constexpr double kEffectsPulseWait = 3.0;
inline constexpr double kSharePulseWait = 4.0;

inline constexpr ReferencePoint kTitleFrom{518, 1280};
inline constexpr ReferencePoint kTitleTo{518, 584};

inline constexpr ReferencePoint kPlayFrom{511, 1219};
inline constexpr ReferencePoint kPlayTo{511, 50};
inline constexpr float kPlayTurns = 1440;             // four turns on the way down
inline constexpr float kPlayShadowX = 81, kPlayShadowY = -5;   // button's own units

inline constexpr ReferencePoint kMusicFrom{1300, 140};
inline constexpr ReferencePoint kMusicVia{771, 695};
inline constexpr ReferencePoint kMusicTo{270, 197};
inline constexpr float kMusicShadowX = 61, kMusicShadowY = -5;
inline constexpr float kMusicShadowScale = 0.8f;

inline constexpr int kButtonZ = 2;
inline constexpr int kBurstZ = 10;
inline constexpr float kBurstRise = 20;               // reference units above the button

// --- timers (seconds after the build) ----------------------------------------------
inline constexpr double kPopUpAt = 0.3;
inline constexpr double kEntrySoundAt = 1.0;
inline constexpr double kShowMoreAt = 1.5;
inline constexpr double kIntroSeconds = 3.0;
inline constexpr double kShareLockSeconds = 2.0;
inline constexpr double kTitleLockSeconds = 3.5;
inline constexpr double kLeaveDelay = 0.5;
inline constexpr double kIrisSeconds = 1.0;
inline constexpr double kBackLockSeconds = 0.5;

// --- timer keys: each names the operation it runs --------------------------------------
inline constexpr const char* kEnableTouchKey = "EnableTouch";
inline constexpr const char* kShowPopUpKey = "ShowPopUp";
inline constexpr const char* kEntrySoundKey = "entrySound";
inline constexpr const char* kShowMoreButtonKey = "showMoreButton";
inline constexpr const char* kTouchEnableKey = "Touch_enable";
inline constexpr const char* kTitleResetKey = "titlereset";
inline constexpr const char* kGoToLevelKey = "GoToLevel";

// --- helpers -----------------------------------------------------------------------
inline engine::Vec2 at(ReferencePoint p) { return designPoint(p.x, p.y); }

// The factors (1.2, 0.8, 1.3, 0.9, 1.05, …) are applied in double precision and the
// product rounded to float, as the screen's look was tuned with.
inline float times(float value, double factor) {
    return static_cast<float>(static_cast<double>(value) * factor);
}

// A fresh fraction u in [0, 1): one 32-bit draw over 2^32. One call, one draw, so
// the order of the calls is the order of the draws.
inline double drawFraction() {
    const uint32_t bits = engine::Random::instance().next();
    return static_cast<double>(bits) / 4294967296.0;
}

}  // namespace pellowin::mainscreen
