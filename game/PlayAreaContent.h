// PlayAreaContent.h — the play area's constant content, apart from the scene code.
//
// Every table is indexed by letter L (1..26, A..Z) and word W (1..4) exactly as the
// rest of the product numbers them; row and column 0 are unused. Points are in the
// 1024 x 768 reference (pellowin::designPoint maps them). A lookup outside 1..26 /
// 1..4 logs one line and answers for A, word 1, so a stray global never crashes a
// build.
//
//   wordNames        the word; names its skeleton "%s.json" / atlas "%s.atlas"
//                    verbatim (spaces and hyphens included) and is the word label
//   captionTexts     "<capital> for <word>"
//   wordScale        factor of the word picture's load scale (× half sum)
//   wordPoints       the skeleton origin where the word picture comes to rest
//   wordTimeScale    0.7, except Dog 0.8, Drum 0.9, Juice 0.8, Watermelon 0.9
//   mirroredWord     node scale of Cat, Hippo, Narwhal and Weasel (negative x)
//   letterPlacement  where the letter character and its shadow start and rest
//   letterSlotPoints the strip slot of each letter (slots repeat every 8 letters)
//   bgRecipe         which of the nineteen decoration recipes a pair plays
//
// Below the tables: the scene's pictures, sounds, places, timings and timer keys, as
// the main screen keeps its own (MainScreenContent.h), so that the scene's files read
// as the order of the build and of the handlers.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/core/Geometry.h"

namespace pellowin::playarea {

inline constexpr int kLetterCount = 26;
inline constexpr int kWordsPerLetter = 4;
inline constexpr int kGroupCount = 4;
inline constexpr int kLettersPerGroup = 8;
inline constexpr int kDecorationCount = 10;

// --- one letter-and-word pair ------------------------------------------------------
struct WordEntry {
    const char* name;
    const char* caption;
    float scale;
    engine::Vec2 restPoint;   // reference units
};
const WordEntry& wordEntry(int letter, int word);
const char* wordNames(int letter, int word);
const char* captionTexts(int letter, int word);
float wordScale(int letter, int word);
engine::Vec2 wordPoints(int letter, int word);
float wordTimeScale(int letter, int word);

// Node scale of a mirrored word picture; null for the pairs that keep scale 1.
struct MirroredWord {
    int letter;
    int word;
    float scaleX;
    float scaleY;
};
const MirroredWord* mirroredWord(int letter, int word);

// --- the letter character ---------------------------------------------------------
struct LetterPlacement {
    engine::Vec2 characterStart;   // reference units
    engine::Vec2 shadowStart;
    engine::Vec2 rest;             // both come to rest here
    float nodeScale;               // 1 keeps the node's own scale untouched
};
const LetterPlacement& letterPlacement(int letter);
inline constexpr float kLetterLoadScale = 0.44f;        // × half sum
inline constexpr float kLetterShadowLoadScale = 0.445f;
inline constexpr float kSkeletonTimeScale = 0.7f;

// --- the strip ----------------------------------------------------------------------
// Group of letter L: 1 for A..H, 2 for I..P, 3 for Q..X, 4 for Y, Z.
int letterGroupOf(int letter);
engine::Vec2 letterSlotPoints(int letter);

// The letters of a group with the delay each waits before it scales.
struct LetterRun {
    int first;
    int last;
    float perLetter;       // delay = letter × perLetter, when non-zero
    float fixedDelay[2];   // otherwise first and second letter's delays
    float delayOf(int letter) const {
        return perLetter != 0.0f ? perLetter * static_cast<float>(letter)
                                 : fixedDelay[letter - first];
    }
};
// Pop-in of a group's letters (the build, and the group paged to).
const LetterRun& showRun(int group);
// Scale-out of the group paged away from.
const LetterRun& hideRun(int group);

// --- decorations --------------------------------------------------------------------
int bgRecipe(int letter, int word);
inline constexpr int kRecipeCount = 19;   // 0..18

// The eight falling recipes (3..10) differ only in these cells.
enum class SpawnHeight { AboveTop, Diagonal };        // Y(900 + r%101) | Y(r%1091 - 90)
enum class TiltStep { Random, Fixed, None };          // RotateTo(0, 20 + r%331) | value | none
enum class FallStep { Straight, Shrink, Twirl, Diagonal };
enum class FallPicture { Own, Shared, ThreePictures }; // anim_%d_%d | anim_1_4_%d | anim_18_4_n
struct FallRecipe {
    int recipe;
    float startDelayBase;    // Delay(base + 0.9 k)
    int spawnXBase;          // X(base + r % modulo)
    int spawnXModulo;
    SpawnHeight spawnHeight;
    float scaleBase;         // S × (base + spread u); spread 0: no draw
    float scaleSpread;
    TiltStep tilt;
    float fixedTilt;
    FallStep fall;
    float fallDistance;      // reference units, downwards
    FallPicture picture;
    bool fadedFirst;         // FadeTo(0, 150) before the start delay
};
// Null for a recipe outside 3..10.
const FallRecipe* fallRecipe(int recipe);
// Picture of sprite k for recipe 6: 2 when k is even, 3 when odd and a multiple of 3,
// else 1.
int threePictureIndex(int k);

inline constexpr unsigned kEndlessRepeat = 999999999u;   // N1
inline constexpr unsigned kLongRepeat = 9000000u;        // N2

// --- pictures, fonts and skeleton names ------------------------------------------------
inline constexpr const char* kHomeButtonPicture = "Setting_2_1.png";
inline constexpr const char* kBackgroundPattern = "iphnbackground_%d_%d.png";   // letter, word
inline constexpr const char* kDecorationPattern = "anim_%d_%d.png";             // letter, word
inline constexpr const char* kSharedFallPattern = "anim_1_4_%d.png";            // sprite k
inline constexpr const char* kThreeFallPattern = "anim_18_4_%d.png";            // 1..3
inline constexpr const char* kNextWordPicture = "back.png";     // the names run against the roles
inline constexpr const char* kPrevWordPicture = "next.png";
inline constexpr const char* kGroupPrevPicture = "panelNext.png";
inline constexpr const char* kGroupNextPicture = "panelprev.png";
inline constexpr const char* kMainPanelPicture = "main_panel.png";
inline constexpr const char* kSubPanelPicture = "sub_panel.png";
inline constexpr const char* kStripLetterPattern = "letter_%d.png";
inline constexpr const char* kFont = "font.fnt";
inline constexpr const char* kSkeletonSuffix = ".json";   // after a word's name
inline constexpr const char* kAtlasSuffix = ".atlas";
inline constexpr const char* kLetterSkeletonPattern = "%d_Animation.json";
inline constexpr const char* kLetterAtlasPattern = "%d_Animation.atlas";

// Animation names: the word picture's are lower case, the letter character's not.
inline constexpr const char* kWordIdle = "idle";
inline constexpr const char* kWordTap = "tap";
inline constexpr const char* kWordIdlePattern = "Animation%d";   // 1..5
inline constexpr const char* kLetterIdle = "Idle";
inline constexpr const char* kLetterTapIdle = "Idle_Eb";
inline constexpr const char* kLetterTapPattern = "Tap_%d";       // 1..3
inline constexpr int kAnimationTrack = 1;

// --- sounds -----------------------------------------------------------------------------
inline constexpr const char* kClick = "Other button.mp3";
inline constexpr const char* kFullVocalPattern = "fullvocal_%d_%d.mp3";   // letter, word
inline constexpr const char* kWordVocalPattern = "vocal_%d_%d.mp3";
inline constexpr const char* kWordSoundPattern = "sfx_%d_%d.mp3";
inline constexpr const char* kLetterVocalPattern = "AToZ_Vocal_%d.mp3";   // letter

inline constexpr const char* kScreenName = "Pellowin_Play Area";

// --- places (1024 x 768 reference unless a name says otherwise) ---------------------------
inline constexpr engine::Vec2 kWordStart{1500, 384};   // right of the screen
inline constexpr float kHomeButtonX = 60;
inline constexpr float kHomeButtonBelowTop = 65;
inline constexpr float kHomeButtonScale = 0.8f;          // × DesignScaleX(1) on both axes
inline constexpr engine::Vec2 kNextWordAt{991, 173};
inline constexpr engine::Vec2 kPrevWordAt{31, 173};
inline constexpr engine::Vec2 kPanelAt{512, 68};
inline constexpr float kMainPanelStretch = 1.2f;         // × DesignScaleX(1), past both arrows
inline constexpr engine::Vec2 kGroupPrevAt{34, 66};
inline constexpr engine::Vec2 kGroupNextAt{989, 66};
inline constexpr engine::Vec2 kCaptionAt{512, 710};
inline constexpr engine::Vec2 kWordLabelAt{295, 180};
inline constexpr engine::Vec2 kCentre{512, 384};
// Decorations wait right of the screen at base + spread × u on each axis.
inline constexpr engine::Vec2 kDecorationBase{1200, 100};
inline constexpr engine::Vec2 kDecorationSpread{600, 680};

inline constexpr int kCaptionZ = 1;
inline constexpr int kSkeletonZ = 15;
inline constexpr int kBurstLayerZ = 1000;
inline constexpr int kHomeButtonZ = 10000;

// Shadows: a grey, half-see-through copy drawn under each character.
inline constexpr engine::Color3B kShadowTint{111, 116, 128};
inline constexpr uint8_t kShadowOpacity = 150;
inline constexpr float kWordShadowGrowth = 1.02f;

// Strip and arrows.
inline constexpr float kStripLetterScale = 0.9f;          // × half sum
inline constexpr uint8_t kLit = 255;
inline constexpr uint8_t kDimmedWordArrow = 150;
inline constexpr uint8_t kDimmedGroupArrow = 50;
inline constexpr int kLastEarlyLetter = 5;                // A..E press and step differently
inline constexpr float kCaptionScale = 1.2f;              // × half sum

// --- timings (seconds) --------------------------------------------------------------------
inline constexpr double kGlideDelay = 0.5;          // the characters wait, then spring in
inline constexpr double kGlideSeconds = 0.5;
inline constexpr float kGlidePeriod = 0.3f;
inline constexpr double kCaptionDelay = 1.0;
inline constexpr double kCaptionBounceSeconds = 0.5;
inline constexpr double kIntroSeconds = 2.0;        // EnableTouch after the build
inline constexpr double kStartVocalAt = 1.0;
inline constexpr double kIdleEvery = 5.0;
inline constexpr double kIdleAfterTapEvery = 7.0;   // after a touch on the word picture
inline constexpr double kLevelCompleteEvery = 5.0;
inline constexpr double kCompletionDelay = 5.0;     // LevelComplete to the burst
inline constexpr float kCompletionBurstDelay = 1.0f;
inline constexpr double kStripPopSeconds = 0.3;
inline constexpr double kRockSeconds = 0.3;         // the current letter rocks ±5°
inline constexpr float kRockDegrees = 5;

inline constexpr double kChangeDelay = 0.5;         // a word or letter change to its scene
inline constexpr double kLabelBusySeconds = 3.0;
inline constexpr double kPictureBusySeconds = 5.0;
inline constexpr double kLetterBusySeconds = 2.0;
inline constexpr double kPictureTouchOnAfter = 3.0;
inline constexpr double kPagingLockSeconds = 1.5;
inline constexpr double kBackFadeSeconds = 0.5;
inline constexpr double kHomeIrisSeconds = 1.0;
inline constexpr double kLabelShrinkSeconds = 0.2;
inline constexpr float kLabelShrinkScale = 0.1f;    // × half sum
inline constexpr double kLabelBounceSeconds = 0.4;

// Press feedback: scale to S × first in firstSeconds, then to S × second.
struct Pulse {
    double firstSeconds;
    float first;
    double secondSeconds;
    float second;
};
inline constexpr Pulse kHomePulse{0.1, 0.7f, 0.1, 0.9f};
inline constexpr Pulse kEarlyStripLetterPulse{0.2, 0.8f, 0.2, 0.9f};   // letters A..E
inline constexpr Pulse kStripLetterPulse{0.2, 0.9f, 0.2, 0.9f};
inline constexpr Pulse kWordArrowPulse{0.2, 0.95f, 0.2, 1.0f};
inline constexpr Pulse kGroupArrowPulse{0.2, 0.9f, 0.2, 1.0f};

// --- timer keys: each names the operation it runs ------------------------------------------
inline constexpr const char* kEnableTouchKey = "EnableTouch";
inline constexpr const char* kStartVocalKey = "StartVocal";
inline constexpr const char* kReplaceSceneKey = "ReplaceScene";
inline constexpr const char* kIdleAnimationKey = "idle_animation";
inline constexpr const char* kCheckOpacityKey = "CheckOpacity";
inline constexpr const char* kLevelCompleteKey = "LevelComplete";
inline constexpr const char* kOpensettingCmpltKey = "OpensettingCmplt";

// --- decoration recipes (BgAnimation) --------------------------------------------------------
// base + spread × u for a fresh fraction u (single precision, as the recipes were tuned).
struct Spread {
    float base;
    float spread;
    float at(float u) const { return base + spread * u; }
};
// base + step × k for sprite k.
struct Stagger {
    double base;
    double step;
    double at(int k) const { return base + step * k; }
};
// base + (32-bit draw) mod modulo.
struct WholeDraw {
    int base;
    uint32_t modulo;
};

inline constexpr Stagger kSpriteStart{0.1, 0.9};        // most recipes: sprite k waits this
inline constexpr double kFallStagger = 0.9;             // falling: its own base + 0.9 k
inline constexpr WholeDraw kTilt{20, 331};              // degrees
inline constexpr WholeDraw kAboveTop{900, 101};         // falling spawn height
inline constexpr WholeDraw kDiagonalHeight{-90, 1091};  // below 0 starts under the bottom
inline constexpr uint8_t kFallFadedOpacity = 150;
inline constexpr Spread kFallSeconds{10, 10};
inline constexpr Spread kShrinkSeconds{20, 5};
inline constexpr double kTwirlSeconds = 18;
inline constexpr float kTwirlDegrees = 2000;
inline constexpr Spread kDiagonalSeconds{7, 5};
inline constexpr Spread kDiagonalToX{-50, 1150};
inline constexpr Spread kDiagonalToY{1000, -2000};

inline constexpr float kDriftDistance = -2000;           // reference units, leftwards
inline constexpr Spread kDriftSeconds{22, 18};
inline constexpr Spread kDriftFiveSeconds{20, 18};
inline constexpr int kDriftFiveSprites = 5;
inline constexpr Spread kDriftRespawnX{1200, 600};
inline constexpr Spread kDriftRespawnY{100, 680};
inline constexpr Spread kDriftFiveFirstX{1100, 700};
inline constexpr Spread kDriftFiveFirstY{500, 280};
inline constexpr Spread kDriftFiveRespawnY{600, 180};

inline constexpr WholeDraw kOnScreenX{10, 991};
inline constexpr WholeDraw kOnScreenY{100, 601};

inline constexpr float kColumnFirstX = 80;
inline constexpr float kColumnStepX = 98;
inline constexpr float kColumnTopY = 1200;
inline constexpr WholeDraw kColumnLowY{450, 451};
inline constexpr double kColumnDropSeconds = 4;
inline constexpr double kColumnRiseSeconds = 3;

inline constexpr double kGrowSeconds = 1;
inline constexpr Spread kGrowFraction{0.6f, 0.4f};       // recipe 13, × half sum
inline constexpr float kFlashScale = 6;                  // recipe 14, × half sum
inline constexpr double kSettleSeconds = 2;
inline constexpr uint8_t kFlashOpacity = 100;
inline constexpr double kGrownRestSeconds = 4;
inline constexpr double kPopSeconds = 0.2;
inline constexpr float kPopScale = 1.2f;
inline constexpr double kVanishSeconds = 1.5;
inline constexpr double kHiddenSeconds = 1.5;

inline constexpr int kTwinkleSprites = 9;
inline constexpr double kTwinkleShowAfter = 0.8;
inline constexpr double kTwinkleFadeInSeconds = 1;
inline constexpr double kTwinkleLitSeconds = 2;
inline constexpr double kTwinkleFadeOutSeconds = 0.8;
inline constexpr double kTwinkleDarkSeconds = 1.5;
inline constexpr double kTwinkleMovedSeconds = 0.4;

inline constexpr float kTurnDegreesPerSecond = 10;       // 16 one way, 17 the other
inline constexpr double kTurnStepSeconds = 1;
inline constexpr float kTurnScale = 1.3f;

inline constexpr double kPulseStartDelay = 0.5;
inline constexpr uint8_t kPulseOpacity = 100;
inline constexpr Stagger kPulseGrowWait{0.1, 0.25};
inline constexpr Stagger kPulseShrinkWait{0.1, 0.2};
inline constexpr double kPulseSeconds = 6;
inline constexpr float kPulseScale = 2;

// --- helpers --------------------------------------------------------------------------------
// A file or animation name from its pattern and one or two numbers.
inline std::string format(const char* pattern, int a, int b = 0) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

}  // namespace pellowin::playarea
