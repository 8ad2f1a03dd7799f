// PlayAreaContent.cpp — the 104 words and the strip and decoration tables.
//
// Pure data plus bounds-checked lookups; nothing here touches a node.
#include "game/PlayAreaContent.h"

#include "engine/platform/Log.h"

namespace pellowin::playarea {
namespace {

// A row's position is its letter number and an entry's position its word number, so inserting or
// reordering rows changes what every later letter shows. The empty row 0 and entry 0 hold null
// strings; validPair keeps the lookups away from them. Rest points are skeleton origins and may
// lie off the screen, as Umbrella's y of -90 does.
const WordEntry kWords[kLetterCount + 1][kWordsPerLetter + 1] = {
    {},
    {  // 1 A
        {},
        {"Airplane", "A for Airplane", 0.8f, {703, 296}},
        {"Ant", "A for Ant", 1.1f, {773, 290}},
        {"Anchor", "A for Anchor", 0.6f, {717, 191}},
        {"Alarm-Clock", "A for Alarm-Clock", 0.9f, {692, 130}},
    },
    {  // 2 B
        {},
        {"Ball", "B for Ball", 0.7f, {693, 249}},
        {"Banana", "B for Banana", 0.8f, {701, 214}},
        {"Bee", "B for Bee", 0.35f, {746, 230}},
        {"Bird", "B for Bird", 1.6f, {734, 226}},
    },
    {  // 3 C
        {},
        {"Cup", "C for Cup", 1.4f, {601, 278}},
        {"Car", "C for Car", 1.2f, {717, 254}},
        {"Cat", "C for Cat", 1.15f, {735, 208}},
        {"Cow", "C for Cow", 1.3f, {667, 209}},
    },
    {  // 4 D
        {},
        {"Deer", "D for Deer", 0.7f, {733, 170}},
        {"Dinosaur", "D for Dinosaur", 0.4f, {694, 200}},
        {"Dog", "D for Dog", 1.25f, {774, 190}},
        {"Drum", "D for Drum", 0.65f, {743, 235}},
    },
    {  // 5 E
        {},
        {"Earth", "E for Earth", 0.75f, {717, 153}},
        {"Egg", "E for Egg", 0.8f, {757, 225}},
        {"Eagle", "E for Eagle", 0.35f, {679, 212}},
        {"Eraser", "E for Eraser", 1.5f, {688, 238}},
    },
    {  // 6 F
        {},
        {"Frog", "F for Frog", 1.0f, {746, 218}},
        {"Fish", "F for Fish", 0.6f, {726, 254}},
        {"Flamingo", "F for Flamingo", 0.75f, {690, 170}},
        {"Flower", "F for Flower", 1.6f, {688, 226}},
    },
    {  // 7 G
        {},
        {"Goat", "G for Goat", 1.25f, {730, 215}},
        {"Grapes", "G for Grapes", 0.6f, {667, 164}},
        {"Grasshopper", "G for Grasshopper", 0.7f, {644, 200}},
        {"Grass", "G for Grass", 1.8f, {727, 262}},
    },
    {  // 8 H
        {},
        {"Hat", "H for Hat", 1.5f, {497, 295}},
        {"Hedgehog", "H for Hedgehog", 0.9f, {699, 226}},
        {"Hippo", "H for Hippo", 0.9f, {772, 234}},
        {"Horse", "H for Horse", 1.1f, {706, 161}},
    },
    {  // 9 I
        {},
        {"Ice-cream", "I for Ice-cream", 0.5f, {741, 179}},
        {"Iguana", "I for Iguana", 1.0f, {657, 301}},
        {"Ink", "I for Ink", 1.0f, {717, 238}},
        {"Insect", "I for Insect", 0.7f, {698, 269}},
    },
    {  // 10 J
        {},
        {"Jacket", "J for Jacket", 0.8f, {652, 124}},
        {"Juice", "J for Juice", 1.0f, {697, 214}},
        {"Jug", "J for Jug", 1.1f, {666, 220}},
        {"Jelly fish", "J for Jelly fish", 0.55f, {680, 51}},
    },
    {  // 11 K
        {},
        {"Kangaroo", "K for Kangaroo", 0.5f, {683, 230}},
        {"Key", "K for Key", 1.0f, {688, 190}},
        {"Kite", "K for Kite", 0.8f, {554, 7}},
        {"King", "K for King", 0.95f, {743, 179}},
    },
    {  // 12 L
        {},
        {"Leaf", "L for Leaf", 0.8f, {710, 244}},
        {"Lemon", "L for Lemon", 0.8f, {703, 280}},
        {"Leopard", "L for Leopard", 0.55f, {740, 180}},
        {"Lock", "L for Lock", 0.8f, {746, 180}},
    },
    {  // 13 M
        {},
        {"Mango", "M for Mango", 1.1f, {727, 28}},
        {"Monkey", "M for Monkey", 0.9f, {759, 158}},
        {"Mosquito", "M for Mosquito", 0.45f, {724, 275}},
        {"Mouse", "M for Mouse", 1.5f, {638, 120}},
    },
    {  // 14 N
        {},
        {"Narwhal", "N for Narwhal", 1.1f, {710, 168}},
        {"Nose", "N for Nose", 1.2f, {743, 272}},
        {"Notebook", "N for Notebook", 0.9f, {690, 178}},
        {"Nut", "N for Nut", 0.7f, {622, 229}},
    },
    {  // 15 O
        {},
        {"Orange", "O for Orange", 1.0f, {709, 252}},
        {"Ostrich", "O for Ostrich", 0.7f, {501, 164}},
        {"Octopus", "O for Octopus", 1.3f, {699, 228}},
        {"Owl", "O for Owl", 0.65f, {733, 187}},
    },
    {  // 16 P
        {},
        {"Pig", "P for Pig", 0.5f, {710, 216}},
        {"Panda", "P for Panda", 1.6f, {711, 233}},
        {"Peacock", "P for Peacock", 0.4f, {490, 164}},
        {"Popcorn", "P for Popcorn", 0.7f, {733, 50}},
    },
    {  // 17 Q
        {},
        {"Queen", "Q for Queen", 0.88f, {709, 150}},
        {"Quarter", "Q for Quarter", 1.4f, {701, 196}},
        {"Quail", "Q for Quail", 1.6f, {715, 299}},
        {"Quill", "Q for Quill", 1.2f, {579, 319}},
    },
    {  // 18 R
        {},
        {"Raccoon", "R for Raccoon", 0.8f, {654, 209}},
        {"Rope", "R for Rope", 0.5f, {573, 138}},
        {"Rhino", "R for Rhino", 1.0f, {751, 240}},
        {"Robot", "R for Robot", 0.9f, {697, 93}},
    },
    {  // 19 S
        {},
        {"Snowman", "S for Snowman", 0.4f, {726, 201}},
        {"Snail", "S for Snail", 1.35f, {479, 244}},
        {"Sun", "S for Sun", 0.8f, {572, 343}},
        {"Ship", "S for Ship", 0.85f, {481, 200}},
    },
    {  // 20 T
        {},
        {"Telephone", "T for Telephone", 0.9f, {681, 186}},
        {"Tiger", "T for Tiger", 1.0f, {693, 200}},
        {"Turtle", "T for Turtle", 1.1f, {732, 218}},
        {"Tub", "T for Tub", 1.7f, {449, 236}},
    },
    {  // 21 U
        {},
        {"Umbrella", "U for Umbrella", 0.8f, {712, -90}},
        {"Unicorn", "U for Unicorn", 0.9f, {648, 196}},
        {"Unicycle", "U for Unicycle", 0.8f, {679, 141}},
        {"U-Turn", "U for U-Turn", 0.8f, {731, 200}},
    },
    {  // 22 V
        {},
        {"Violin", "V for Violin", 1.0f, {741, 169}},
        {"Van", "V for Van", 1.0f, {422, 246}},
        {"Vegetables", "V for Vegetables", 1.0f, {685, 81}},
        {"Vase", "V for Vase", 1.0f, {576, 185}},
    },
    {  // 23 W
        {},
        {"Watermelon", "W for Watermelon", 1.3f, {730, 178}},
        {"Weasel", "W for Weasel", 0.6f, {720, 150}},
        {"Walrus", "W for Walrus", 0.7f, {709, 209}},
        {"Wheel", "W for Wheel", 0.85f, {713, 148}},
    },
    {  // 24 X
        {},
        {"Xerus", "X for Xerus", 0.5f, {692, 225}},
        {"Xylophone", "X for Xylophone", 1.3f, {660, 300}},
        {"Xiphise", "X for Xiphise", 0.6f, {674, 132}},
        {"X-mas", "X for X-mas", 0.75f, {741, 196}},
    },
    {  // 25 Y
        {},
        {"Yak", "Y for Yak", 0.7f, {742, 219}},
        {"Yarn", "Y for Yarn", 0.9f, {665, 128}},
        {"Yacht", "Y for Yacht", 1.7f, {532, 190}},
        {"Yolk", "Y for Yolk", 1.0f, {714, 294}},
    },
    {  // 26 Z
        {},
        {"Zebra", "Z for Zebra", 1.1f, {666, 191}},
        {"Zero", "Z for Zero", 1.7f, {694, 135}},
        {"Zucchini", "Z for Zucchini", 1.0f, {583, 115}},
        {"Zither", "Z for Zither", 1.4f, {688, 139}},
    },
};

// Recipe per letter (row) and word (column).
const int kRecipes[kLetterCount + 1][kWordsPerLetter + 1] = {
    {},
    {0, 1, 3, 11, 5},  // A
    {0, 7, 12, 3, 16},  // B
    {0, 15, 10, 15, 2},  // C
    {0, 17, 7, 12, 8},  // D
    {0, 1, 16, 9, 5},  // E
    {0, 12, 0, 18, 13},  // F
    {0, 18, 9, 7, 12},  // G
    {0, 16, 3, 3, 8},  // H
    {0, 1, 15, 7, 15},  // I
    {0, 3, 1, 7, 11},  // J
    {0, 18, 10, 0, 12},  // K
    {0, 3, 16, 3, 10},  // L
    {0, 17, 8, 3, 8},  // M
    {0, 0, 16, 5, 12},  // N
    {0, 1, 2, 0, 9},  // O
    {0, 2, 14, 1, 16},  // P
    {0, 3, 5, 3, 3},  // Q
    {0, 7, 3, 2, 6},  // R
    {0, 9, 3, 2, 0},  // S
    {0, 5, 2, 18, 10},  // T
    {0, 1, 2, 9, 12},  // U
    {0, 3, 12, 8, 3},  // V
    {0, 15, 2, 10, 17},  // W
    {0, 0, 3, 0, 10},  // X
    {0, 12, 4, 0, 17},  // Y
    {0, 2, 5, 3, 3},  // Z
};

// One pair whose animation speed differs from the common one. Keeping only the exceptions avoids a
// column of equal values in the word table.
struct TimeScaleException {
    int letter;
    int word;
    // Returned in place of kSkeletonTimeScale, not multiplied by it: Dog gets 0.8, not 0.56.
    float timeScale;
};
// Searched by letter and word, so the order of the rows does not matter. A pair should appear
// once, because the first match wins.
const TimeScaleException kTimeScales[] = {
    {4, 3, 0.8f},    // Dog
    {4, 4, 0.9f},    // Drum
    {10, 2, 0.8f},   // Juice
    {23, 1, 0.9f},   // Watermelon
};

const MirroredWord kMirrored[] = {
    {3, 3, -1.15f, 1.15f},   // Cat
    {8, 3, -0.9f, 0.9f},     // Hippo
    {14, 1, -1.1f, 1.1f},    // Narwhal
    {23, 2, -0.6f, 0.6f},    // Weasel
};

// Fields run character start, shadow start, common rest point, node scale. The shadow starts 50
// units to the right of the character, and both end at x = 240.
const LetterPlacement kUsualLetter{{-300, 264}, {-250, 264}, {240, 245}, 1.0f};
// R starts 20 units higher than the usual letter, its shadow starts at the same point as the
// character, and it rests further left, at x = 100.
const LetterPlacement kLetterR{{-300, 284}, {-300, 284}, {100, 245}, 1.0f};
// T follows the usual path but has its node scaled to 0.7.
const LetterPlacement kLetterT{{-300, 264}, {-250, 264}, {240, 245}, 0.7f};

// The gaps are 120, 110, 110, then 100: the strip art is not evenly spaced.
const float kSlotX[kLettersPerGroup + 1] = {0, 128, 248, 358, 468, 568, 668, 768, 868};
// All slots share one height, so only x is tabulated.
constexpr float kSlotY = 67;

// Indexed by group. Delays use the letter's number in the alphabet, not its place in the group: A
// waits 0.05 s, but I, the ninth letter, waits 0.45 s. Group 4 has perLetter 0 and so takes its
// fixed delays, 0.3 s for Y and 0.5 s for Z. Only two fixed delays fit, so such a run may not hold
// more than two letters.
const LetterRun kShowRuns[kGroupCount + 1] = {
    {},
    {1, 8, 0.05f, {0, 0}},
    {9, 16, 0.05f, {0, 0}},
    {17, 24, 0.01f, {0, 0}},
    {25, 26, 0.0f, {0.3f, 0.5f}},
};
const LetterRun kHideRuns[kGroupCount + 1] = {
    {},
    {1, 8, 0.05f, {0, 0}},
    {9, 16, 0.01f, {0, 0}},
    {17, 24, 0.01f, {0, 0}},
    {25, 26, 0.0f, {0.1f, 0.2f}},
};

using enum SpawnHeight;
// Found by the recipe field, so rows may stand in any order. A scaleSpread of exactly 0 means that
// no scale is drawn, and fixedTilt counts only with TiltStep::Fixed. Recipe 10 has distance 0
// because it moves to a drawn target. SpawnHeight names stand bare here, while FallStep stays
// qualified because both enums have a Diagonal.
const FallRecipe kFallRecipes[] = {
    // recipe delay  x    mod   height     scale     tilt                 fall                  picture
    {3, 0.1f, 100, 951, AboveTop, 1.0f, 0.0f, TiltStep::Random, 0, FallStep::Straight, 1000, FallPicture::Own, false},
    {4, 0.2f, 10, 1041, AboveTop, 1.0f, 0.0f, TiltStep::Random, 0, FallStep::Straight, 1000, FallPicture::Own, false},
    {5, 0.1f, 10, 991, AboveTop, 1.0f, 0.0f, TiltStep::Fixed, 0, FallStep::Straight, 1000, FallPicture::Shared, false},
    {6, 0.1f, 10, 1041, AboveTop, 1.0f, 0.0f, TiltStep::Random, 0, FallStep::Straight, 1000, FallPicture::ThreePictures, false},
    {7, 0.1f, 10, 991, AboveTop, 0.8f, 0.6f, TiltStep::Fixed, 0, FallStep::Straight, 1100, FallPicture::Own, true},
    {8, 0.1f, 100, 951, AboveTop, 1.0f, 0.0f, TiltStep::Fixed, 180, FallStep::Shrink, 1000, FallPicture::Own, false},
    {9, 0.1f, 100, 951, AboveTop, 0.6f, 0.4f, TiltStep::None, 0, FallStep::Twirl, 1100, FallPicture::Own, false},
    {10, 0.0f, 100, 951, Diagonal, 1.0f, 0.0f, TiltStep::Random, 0, FallStep::Diagonal, 0, FallPicture::Own, false},
};

// The guard for tables indexed by letter and word. It only reports; the caller must use row 1,
// column 1 when it returns false.
bool validPair(int letter, int word) {
    if (letter >= 1 && letter <= kLetterCount && word >= 1 && word <= kWordsPerLetter) return true;
    engine::log("PlayArea: no content for letter %d word %d, using A word 1", letter, word);
    return false;
}

// Corrects the letter alone, for the strip lookups, where no word is involved. The result can go
// straight into index arithmetic.
int validLetter(int letter) {
    if (letter >= 1 && letter <= kLetterCount) return letter;
    engine::log("PlayArea: no letter %d, using A", letter);
    return 1;
}

}  // namespace

// A bad half spoils the whole pair: letter 5 with word 9 gives Airplane, not a word for E. The
// reference points into the static table, so it stays valid.
const WordEntry& wordEntry(int letter, int word) {
    return validPair(letter, word) ? kWords[letter][word] : kWords[1][1];
}
// This and the next three accessors each run the range check again, so reading several fields of a
// bad pair logs once per call. wordEntry reads them all with one check.
const char* wordNames(int letter, int word) { return wordEntry(letter, word).name; }
const char* captionTexts(int letter, int word) { return wordEntry(letter, word).caption; }
float wordScale(int letter, int word) { return wordEntry(letter, word).scale; }
engine::Vec2 wordPoints(int letter, int word) { return wordEntry(letter, word).restPoint; }

// Makes no range check and logs nothing. A pair outside the tables matches no row and gets 0.7,
// the same speed as A, word 1.
float wordTimeScale(int letter, int word) {
    for (const TimeScaleException& e : kTimeScales)
        if (e.letter == letter && e.word == word) return e.timeScale;
    return kSkeletonTimeScale;
}

// Null is the ordinary answer, given for 100 of the 104 pairs and for any pair out of range, so
// callers must test it before use.
const MirroredWord* mirroredWord(int letter, int word) {
    for (const MirroredWord& m : kMirrored)
        if (m.letter == letter && m.word == word) return &m;
    return nullptr;
}

// Any number other than 18 or 20, including one out of range, gets the usual placement without a
// log line.
const LetterPlacement& letterPlacement(int letter) {
    if (letter == 18) return kLetterR;
    if (letter == 20) return kLetterT;
    return kUsualLetter;
}

// Subtracting 1 first keeps the eighth letter in its own group: 8 gives 7 / 8 + 1 = 1, 9 gives 8 /
// 8 + 1 = 2, and 26 gives 25 / 8 + 1 = 4.
int letterGroupOf(int letter) { return (validLetter(letter) - 1) / kLettersPerGroup + 1; }

engine::Vec2 letterSlotPoints(int letter) {
    // Yields 1..8, so the unused kSlotX[0] is not read. Letter 8 gives slot 8, letter 9 wraps to
    // slot 1, and letter 26 gives 25 % 8 + 1 = 2, at x = 248.
    const int slot = (validLetter(letter) - 1) % kLettersPerGroup + 1;
    return {kSlotX[slot], kSlotY};
}

// A group outside 1..4 silently becomes group 1, which keeps callers off the empty row 0, whose
// delays and letters are all zero.
const LetterRun& showRun(int group) { return kShowRuns[group >= 1 && group <= kGroupCount ? group : 1]; }
// Applies the same fallback as showRun, so a bad group gets the letters A..H from both.
const LetterRun& hideRun(int group) { return kHideRuns[group >= 1 && group <= kGroupCount ? group : 1]; }

// 0 is a real entry, for example for Fish, and means no decoration. It does not signal an error; a
// bad pair gives recipe 1 and a log line.
int bgRecipe(int letter, int word) {
    return validPair(letter, word) ? kRecipes[letter][word] : kRecipes[1][1];
}

// Null tells fallingRecipe that the number has no falling row. Otherwise the pointer leads into
// the static table and the caller does not free it.
const FallRecipe* fallRecipe(int recipe) {
    for (const FallRecipe& f : kFallRecipes)
        if (f.recipe == recipe) return &f;
    return nullptr;
}

// The even test comes first, so 6 gives 2 although it is also a multiple of 3. Sprites 1..10 get
// 1, 2, 3, 2, 1, 2, 1, 2, 3, 2.
int threePictureIndex(int k) {
    if (k % 2 == 0) return 2;
    return k % 3 == 0 ? 3 : 1;
}

}  // namespace pellowin::playarea
