// Touches and the back key on the play scene: vocals, busy windows, word and letter
// changes, dimmed arrows, the handler's order, timers per path, and the two mends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayScene.h"
#include "engine/core/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"

using namespace pellowin::test;

namespace {

enum class Target { Caption, WordLabel, WordPicture, LetterCharacter };

engine::Node* nodeOf(PlayArea* play, Target t) {
    switch (t) {
        case Target::Caption: return play->captionLabel;
        case Target::WordLabel: return play->wordLabel;
        case Target::WordPicture: return play->wordSkeleton;
        case Target::LetterCharacter: return play->letterSkeleton;
    }
    return nullptr;
}

struct BusyCase {
    const char* name;
    Target target;
    const char* sound;
    double busySeconds;
};
void PrintTo(const BusyCase& c, std::ostream* os) { *os << c.name; }

class BusyWindow : public ::testing::TestWithParam<BusyCase> {};

TEST_P(BusyWindow, ReactsOnceThenAgainWhenTheWindowEnds) {
    const BusyCase& c = GetParam();
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 3, 2);
    ASSERT_NE(play, nullptr);
    h.advance(2.1);
    h.clearEvents();
    tapNode(h, nodeOf(play, c.target));
    EXPECT_EQ(countOf(effectsPlayed(h), c.sound), 1);
    h.advance(c.busySeconds - 0.2);
    // Read the box again: a tap may have moved a character.
    tapNode(h, nodeOf(play, c.target));
    EXPECT_EQ(countOf(effectsPlayed(h), c.sound), 1) << "busy for " << c.busySeconds << " s";
    h.advance(0.3);
    tapNode(h, nodeOf(play, c.target));
    EXPECT_EQ(countOf(effectsPlayed(h), c.sound), 2);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, BusyWindow,
    ::testing::Values(BusyCase{"Caption", Target::Caption, "fullvocal_3_2.mp3", 3.0},
                      BusyCase{"WordLabel", Target::WordLabel, "vocal_3_2.mp3", 3.0},
                      BusyCase{"WordPicture", Target::WordPicture, "sfx_3_2.mp3", 5.0},
                      BusyCase{"LetterCharacter", Target::LetterCharacter, "AToZ_Vocal_3.mp3",
                               2.0}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PlayAreaTouch, FirstVocalAtOneSecondAndNoTouchBeforeTwo) {
    Harness h(playOptions());
    h.clearEvents();
    PlayArea* play = openPlay(h, 3, 2);
    ASSERT_NE(play, nullptr);
    h.advance(0.95);
    EXPECT_TRUE(effectsPlayed(h).empty());
    h.advance(0.1);
    EXPECT_EQ(effectsPlayed(h), (std::vector<std::string>{"fullvocal_3_2.mp3"}));
    h.advance(0.6);
    EXPECT_FALSE(play->isTouchEnabled());
    EXPECT_FALSE(play->isKeyEnabled());
    tapNode(h, play->captionLabel);
    tapNode(h, play->wordLabel);
    EXPECT_EQ(effectsPlayed(h).size(), 1u);
    h.advance(0.4);
    EXPECT_TRUE(play->isTouchEnabled());
    EXPECT_TRUE(play->isKeyEnabled());
}

TEST(PlayAreaTouch, WordPictureTapPlaysTapOnBothCopiesAndLetterTapOneOfThree) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 3, 2);
    ASSERT_NE(play, nullptr);
    h.advance(2.1);
    tapNode(h, play->wordSkeleton);
    EXPECT_EQ(play->wordSkeleton->currentAnimation(1), "tap");
    EXPECT_EQ(play->wordShadow->currentAnimation(1), "tap");
    EXPECT_EQ(logsStartingWith(h, "touch 1").size(), 1u);
    tapNode(h, play->letterSkeleton);
    const std::string tap = play->letterSkeleton->currentAnimation(1);
    EXPECT_TRUE(tap == "Tap_1" || tap == "Tap_2" || tap == "Tap_3") << tap;
    EXPECT_EQ(play->letterShadow->currentAnimation(1), tap);
}

// --- word and letter changes ----------------------------------------------------------

enum class Way { Next, Prev, Strip };

struct ChangeCase {
    const char* name;
    int letter, word;
    Way way;
    int stripLetter;
    int newLetter, newWord;
    bool timersCancelled;
    const char* newWordName;  // the content table's word for the new pair
};
void PrintTo(const ChangeCase& c, std::ostream* os) { *os << c.name; }

class WordChange : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(WordChange, OpensTheNewPairHalfASecondLater) {
    const ChangeCase& c = GetParam();
    Harness h(playOptions());
    PlayArea* play = openPlay(h, c.letter, c.word, {0, 1, 1, 1, 1});
    ASSERT_NE(play, nullptr);
    h.advance(2.1);
    h.clearEvents();
    if (c.way == Way::Next) tapNode(h, play->nextWordArrow);
    if (c.way == Way::Prev) tapNode(h, play->prevWordArrow);
    if (c.way == Way::Strip) tapNode(h, play->letterSprites[c.stripLetter]);
    EXPECT_EQ(MainAlpbhabet, c.newLetter);
    EXPECT_EQ(SubAlphabet, c.newWord);
    EXPECT_FALSE(play->isTouchEnabled());
    EXPECT_EQ(play->isScheduled("idle_animation"), !c.timersCancelled);
    EXPECT_EQ(play->isScheduled("LevelComplete"), !c.timersCancelled);
    EXPECT_EQ(countOf(effectsPlayed(h), "Other button.mp3"), 1);
    EXPECT_EQ(runningPlay(h), play);
    h.advance(0.45);
    EXPECT_EQ(runningPlay(h), play);
    h.advance(0.1);
    PlayArea* next = runningPlay(h);
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, play);
    EXPECT_EQ(next->wordLabel->string(), c.newWordName);
    EXPECT_EQ(next->captionLabel->string(),
              std::string(1, char('A' + c.newLetter - 1)) + " for " + c.newWordName);
    EXPECT_EQ(h.events("scene").size(), 1u);
    if (c.way == Way::Strip) {
        for (int g = 1; g <= 4; ++g) EXPECT_EQ(ManageEffect[g], g == next->letterGroup ? 1 : 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, WordChange,
    ::testing::Values(ChangeCase{"NextFromE4ToF1", 5, 4, Way::Next, 0, 6, 1, true, "Frog"},
                      ChangeCase{"NextWithinG", 7, 2, Way::Next, 0, 7, 3, true, "Grasshopper"},
                      ChangeCase{"PrevFromC1ToB1", 3, 1, Way::Prev, 0, 2, 1, false, "Ball"},
                      ChangeCase{"PrevWithinA", 1, 3, Way::Prev, 0, 1, 2, false, "Ant"},
                      ChangeCase{"StripToD", 1, 3, Way::Strip, 4, 4, 1, false, "Deer"},
                      ChangeCase{"StripToH", 2, 2, Way::Strip, 8, 8, 1, false, "Hat"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(PlayAreaTouch, NextWordLogsOnlyFromLetterF) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 5, 4);
    h.advance(2.1);
    tapNode(h, play->nextWordArrow);
    EXPECT_TRUE(logsStartingWith(h, "s=").empty());
    h.advance(2.7);
    play = runningPlay(h);
    h.clearEvents();
    tapNode(h, play->nextWordArrow);
    EXPECT_EQ(logsStartingWith(h, "s="), (std::vector<std::string>{"s=2"}));
    EXPECT_EQ(logsStartingWith(h, "m="), (std::vector<std::string>{"m=6"}));
}

struct DimCase {
    const char* name;
    int letter, word;
    bool next;
};
void PrintTo(const DimCase& c, std::ostream* os) { *os << c.name; }

class DimmedArrow : public ::testing::TestWithParam<DimCase> {};

TEST_P(DimmedArrow, DoesNotReact) {
    const DimCase& c = GetParam();
    Harness h(playOptions());
    PlayArea* play = openPlay(h, c.letter, c.word);
    h.advance(2.1);
    engine::Sprite* arrow = c.next ? play->nextWordArrow : play->prevWordArrow;
    engine::Sprite* other = c.next ? play->prevWordArrow : play->nextWordArrow;
    EXPECT_EQ(arrow->opacity(), 150);
    EXPECT_EQ(other->opacity(), 255);
    h.clearEvents();
    tapNode(h, arrow);
    h.advance(1.0);
    EXPECT_EQ(runningPlay(h), play);
    EXPECT_EQ(MainAlpbhabet, c.letter);
    EXPECT_EQ(SubAlphabet, c.word);
    EXPECT_TRUE(effectsPlayed(h).empty());
}

INSTANTIATE_TEST_SUITE_P(Ends, DimmedArrow,
                         ::testing::Values(DimCase{"PrevAtA1", 1, 1, false},
                                           DimCase{"NextAtZ4", 26, 4, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// The word picture is laid over a strip letter: a touch there reaches the picture
// only when the letter is not the current one.
struct OrderCase {
    const char* name;
    int stripLetter;
    bool pictureReached;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }

class HandlerOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(HandlerOrder, TheCurrentStripLetterEndsTheHandler) {
    const OrderCase& c = GetParam();
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 2, 1, {0, 1, 0, 0, 0});
    h.advance(2.1);
    engine::Sprite* letter = play->letterSprites[c.stripLetter];
    const engine::Rect box = play->wordSkeleton->boundingBox();
    const engine::Vec2 centre{box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
    play->wordSkeleton->setPosition(play->wordSkeleton->position() + (letter->position() - centre));
    h.clearEvents();
    tapNode(h, letter);
    // The strip letter has already set the new pair when the picture answers.
    const std::string sfx = "sfx_" + std::to_string(c.pictureReached ? c.stripLetter : 2) + "_1.mp3";
    EXPECT_EQ(countOf(effectsPlayed(h), sfx), c.pictureReached ? 1 : 0);
    EXPECT_EQ(logsStartingWith(h, "touch 1").size(), c.pictureReached ? 1u : 0u);
    EXPECT_EQ(MainAlpbhabet, c.pictureReached ? c.stripLetter : 2);
}

INSTANTIATE_TEST_SUITE_P(Strip, HandlerOrder,
                         ::testing::Values(OrderCase{"CurrentLetter", 2, false},
                                           OrderCase{"OtherLetter", 5, true}),
                         [](const auto& p) { return std::string(p.param.name); });

// --- ways out ---------------------------------------------------------------------------

TEST(PlayAreaTouch, HomeButtonCancelsEverythingAndLeavesThroughTheIris) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 4, 2);
    h.advance(2.1);
    h.clearEvents();
    tapNode(h, play->homeButton);
    EXPECT_FALSE(play->isScheduled("idle_animation"));
    EXPECT_FALSE(play->isTouchEnabled());
    EXPECT_FALSE(play->isKeyEnabled());
    const auto scenes = h.events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0].value("name", ""), "IrisTransition");
    h.advance(1.1);
    EXPECT_EQ(h.runningLayerClass(), "LevelScreen");
}

// Mend: a back key within 0.5 s of a word change used to let the pending replacement
// throw the child back into a play scene during the fade.
TEST(PlayAreaTouch, BackKeyRightAfterAWordChangeStillReachesTheLetterMap) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 4, 2);
    h.advance(2.1);
    tapNode(h, play->prevWordArrow);
    h.advance(0.1);
    h.clearEvents();
    h.back();
    EXPECT_FALSE(play->isScheduled("ReplaceScene"));
    EXPECT_FALSE(play->isScheduled("EnableTouch"));
    EXPECT_FALSE(play->isKeyEnabled());
    h.advance(1.5);
    EXPECT_EQ(h.runningLayerClass(), "LevelScreen");
    std::vector<std::string> names;
    for (const auto& e : h.events("scene")) names.push_back(e.value("name", ""));
    EXPECT_EQ(names, (std::vector<std::string>{"TransitionFade", "LevelScreen"}));
    EXPECT_GE(h.events("audio").size(), 1u);
    EXPECT_EQ(h.events("audio").front().value("op", ""), "stop-effects");
}

// Mend: on letters A..E touch came back at 0.4 s, so a second tap before the
// replacement at 0.5 s cancelled it and skipped a word.
TEST(PlayAreaTouch, SecondNextTapOnTheEarlyLettersSkipsNoWord) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 1, 1);
    h.advance(2.1);
    tapNode(h, play->nextWordArrow);
    h.advance(0.4);
    EXPECT_FALSE(play->isTouchEnabled());
    tapNode(h, play->nextWordArrow);
    h.advance(1.0);
    EXPECT_EQ(MainAlpbhabet, 1);
    EXPECT_EQ(SubAlphabet, 2);
    EXPECT_NE(runningPlay(h), play);
}

// Mend: a tap on the word picture arms the touch-on for 3.0 s later; the previous-
// word path cancels no timers, so that touch-on came during the 0.5 s before the new
// scene and a second press went back one more word (A3 to A1).
TEST(PlayAreaTouch, SecondPreviousTapAfterAPictureTapSkipsNoWord) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 1, 3);
    h.advance(2.1);
    tapNode(h, play->wordSkeleton);
    h.advance(2.9 - 2.0 / 60);
    h.clearEvents();
    tapNode(h, play->prevWordArrow);
    h.advance(0.15 - 2.0 / 60);
    EXPECT_FALSE(play->isTouchEnabled());
    tapNode(h, play->prevWordArrow);
    h.advance(1.0);
    EXPECT_EQ(MainAlpbhabet, 1);
    EXPECT_EQ(SubAlphabet, 2);
    EXPECT_EQ(h.events("scene").size(), 1u);
    EXPECT_EQ(logsStartingWith(h, "s=").size(), 1u);
}

// Mend: a tap on the word picture arms the touch-on 3.0 s later without turning touch
// off. A strip letter or a paging 2.8 s later used to leave that touch-on standing
// (the first deadline stood), so touch came back 0.2 s later: a second press was
// taken before the new scene (C1: strip E, then the next arrow landed on E2), or the
// paging lock shrank from 1.5 s to 0.2 s. The newer touch-on now replaces it.
enum class Press { StripE, StripF, NextWord, PageNext, PagePrev };

struct PendingCase {
    const char* name;
    Press first, second;  // 2.8 s after the picture tap, then 0.3 s later
    int letter, word;     // the pair the scene leaves for (0: it stays)
    int group;            // the group the strip shows after both presses
};
void PrintTo(const PendingCase& c, std::ostream* os) { *os << c.name; }

class PendingTouchOn : public ::testing::TestWithParam<PendingCase> {
protected:
    static void press(Harness& h, PlayArea* play, Press p) {
        switch (p) {
            case Press::StripE: tapNode(h, play->letterSprites[5]); break;
            case Press::StripF: tapNode(h, play->letterSprites[6]); break;
            case Press::NextWord: tapNode(h, play->nextWordArrow); break;
            case Press::PageNext: tapNode(h, play->groupNextArrow); break;
            case Press::PagePrev: tapNode(h, play->groupPrevArrow); break;
        }
    }
};

TEST_P(PendingTouchOn, ANewerTouchOnReplacesThePictureTapsOne) {
    const PendingCase& c = GetParam();
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 3, 1, {0, 1, 1, 1, 1});
    ASSERT_NE(play, nullptr);
    h.advance(2.1);
    tapNode(h, play->wordSkeleton);
    ASSERT_EQ(logsStartingWith(h, "touch 1").size(), 1u);
    h.advance(2.8 - 2.0 / 60);
    h.clearEvents();
    press(h, play, c.first);
    h.advance(0.3 - 2.0 / 60);
    EXPECT_FALSE(play->isTouchEnabled()) << "the picture tap's touch-on is gone";
    press(h, play, c.second);
    if (c.letter == 0) {
        EXPECT_EQ(play->letterGroup, c.group);
        h.advance(1.1);  // the paging lock runs 1.5 s from the first press
        EXPECT_FALSE(play->isTouchEnabled());
        h.advance(0.15);
        EXPECT_TRUE(play->isTouchEnabled());
        EXPECT_EQ(runningPlay(h), play);
        EXPECT_EQ(MainAlpbhabet, 3);
        EXPECT_EQ(SubAlphabet, 1);
        return;
    }
    h.advance(1.0);
    EXPECT_EQ(MainAlpbhabet, c.letter);
    EXPECT_EQ(SubAlphabet, c.word);
    EXPECT_EQ(h.events("scene").size(), 1u) << "one replacement";
    EXPECT_EQ(countOf(effectsPlayed(h), "Other button.mp3"), 1);
    ASSERT_NE(runningPlay(h), nullptr);
    EXPECT_EQ(runningPlay(h)->letterGroup, c.group);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PendingTouchOn,
    ::testing::Values(PendingCase{"StripThenNextWord", Press::StripE, Press::NextWord, 5, 1, 1},
                      PendingCase{"StripThenStrip", Press::StripE, Press::StripF, 5, 1, 1},
                      PendingCase{"PageThenPage", Press::PageNext, Press::PagePrev, 0, 0, 2}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
