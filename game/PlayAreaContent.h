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
#pragma once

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

}  // namespace pellowin::playarea
