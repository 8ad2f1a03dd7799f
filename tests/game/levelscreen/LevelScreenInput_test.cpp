// LevelScreenInput_test.cpp — the letter map through a finger and the back key: when
// input opens, dragging and the scroll clamp, choosing letters, the drag window, the
// home button and the back key.
#include <algorithm>
#include <string>

#include "LevelMapFixture.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Menu.h"
#include "engine/render/Sprite.h"
#include "game/ParticleSetup.h"
#include "game/common/Globals.h"

namespace pellowin::test {
namespace {

// A spot of the map's bottom with no letter under it, in screen design points.
engine::Vec2 emptySpot() { return designPoint(1000, 60); }

class MapInput : public LevelMapTest {
protected:
    size_t hides() const { return eventsWhere("host", "method", "hideMore").size(); }
    size_t scenes(const std::string& name) const { return eventsWhere("scene", "name", name).size(); }
    // Opens the map and waits until touches are on and the pan is over.
    void openBrowsing() {
        openMap();
        advanceTo(7.5 + 1.0 / 60);
    }
    void drag(engine::Vec2 from, float dy) {
        const engine::Vec2 a = viewOf(from), b = viewOf(from + engine::Vec2(0, dy));
        h.down(a.x, a.y);
        h.move(b.x, b.y);
        h.up(b.x, b.y);
    }
};

struct OpeningCase {
    const char* input;   // "back" or "touch"
    double at;           // seconds after the map starts, when it is delivered
    bool accepted;
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.input << "_at_" << c.at << "s"; }

class InputOpens : public MapInput, public testing::WithParamInterface<OpeningCase> {};

// The harness delivers input at the start of the next frame, before that frame's
// timers: delivered in the frame a switch-on timer fires, the input is still refused.
TEST_P(InputOpens, BackKeyAtTwoSecondsTouchesAtSevenAndAHalf) {
    const OpeningCase& c = GetParam();
    openMap();
    advanceTo(c.at - 1.0 / 60);
    if (std::string(c.input) == "back") {
        h.back();
        h.frames(1);
        EXPECT_EQ(scenes("IrisTransition"), c.accepted ? 1u : 0u);
    } else {
        MainAlpbhabet = 9;
        tapScreenPoint(letterOnScreen(1));
        EXPECT_EQ(MainAlpbhabet, c.accepted ? 1 : 9);
        EXPECT_EQ(hides(), c.accepted ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, InputOpens,
                         testing::Values(OpeningCase{"back", 1.0, false}, OpeningCase{"back", 2.0, false},
                                         OpeningCase{"back", 2.0 + 1.0 / 60, true},
                                         OpeningCase{"touch", 7.0 + 1.0 / 60, false},
                                         OpeningCase{"touch", 7.5, false},
                                         OpeningCase{"touch", 7.5 + 1.0 / 60, true}));

struct DragCase {
    float startReferenceY;   // mapLayer's y before the drag, reference units
    float fingerDy;          // screen design points, up is positive
    float endReferenceY;     // NAN: start + the finger's move, unclamped
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << "from_" << c.startReferenceY << "_by_" << c.fingerDy; }

class MapDrag : public MapInput, public testing::WithParamInterface<DragCase> {};

TEST_P(MapDrag, FollowsTheFingerVerticallyAndEndsAtABoundItCrossed) {
    const DragCase& c = GetParam();
    openBrowsing();
    map->mapLayer->setPositionY(DesignScaleY(c.startReferenceY));
    drag(emptySpot(), c.fingerDy);
    const float expected =
        std::isnan(c.endReferenceY) ? DesignScaleY(c.startReferenceY) + c.fingerDy : DesignScaleY(c.endReferenceY);
    EXPECT_NEAR(map->mapLayer->position().y, expected, 1e-3);
    EXPECT_EQ(map->mapLayer->position().x, 0.0f);
    EXPECT_TRUE(map->isMoved);
}

INSTANTIATE_TEST_SUITE_P(Table, MapDrag,
                         testing::Values(DragCase{-1000, -100, NAN}, DragCase{-1000, 150, NAN},
                                         DragCase{-20, 100, 0}, DragCase{0, 1, 0},
                                         DragCase{-2250, -100, -2300}, DragCase{-2300, -1, -2300}));

TEST_F(MapInput, HorizontalPartOfADragIsIgnoredAndTheEndIsLogged) {
    openBrowsing();
    map->mapLayer->setPositionY(DesignScaleY(-1000));
    const engine::Vec2 a = viewOf(emptySpot()), b = viewOf(emptySpot() + engine::Vec2(-200, -30));
    h.down(a.x, a.y);
    h.move(b.x, b.y);
    h.up(b.x, b.y);
    EXPECT_EQ(map->mapLayer->position().x, 0.0f);
    const auto lines = h.logLines();
    char posY[64];
    std::snprintf(posY, sizeof posY, "layer PosY : %.2f", map->mapLayer->position().y);
    const engine::Vec2 inMap = map->mapTouchPoint;
    char ccp[64];
    std::snprintf(ccp, sizeof ccp, "ccp(POSX*%2.0f,POSY*%2.0f)", inMap.x, inMap.y);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], posY);
    EXPECT_EQ(lines.back(), ccp);
    EXPECT_NEAR(inMap.y, emptySpot().y - 30 - map->mapLayer->position().y, 1e-3);
}

class ChooseLetter : public MapInput, public testing::WithParamInterface<int> {};

TEST_P(ChooseLetter, BurstsAtTheFingerSetsTheLetterAndOpensItsPlayScene) {
    const int n = GetParam();
    openBrowsing();
    SubAlphabet = 3;
    bringLetterIntoView(n);
    // Off the letter's centre, still inside its box: the burst follows the finger.
    const engine::Vec2 finger = letterOnScreen(n) + engine::Vec2(8, -6);
    const double touchedAt = since() + 1.0 / 60;
    tapScreenPoint(finger);
    EXPECT_EQ(MainAlpbhabet, n);
    EXPECT_EQ(SubAlphabet, 3);
    EXPECT_FALSE(map->isTouchEnabled());
    EXPECT_FALSE(map->isKeyEnabled());

    h.advance(0.1);
    const auto bursts = eventsWhere("audio", "file", "particle 1.mp3");
    ASSERT_EQ(bursts.size(), 1u);
    EXPECT_NEAR(sinceOf(bursts[0]), touchedAt + 0.1, kTraceTime);
    ASSERT_NE(part_ls, nullptr);
    const auto& emitters = part_ls->children();
    ASSERT_EQ(emitters.size(), 1u);
    EXPECT_NEAR(emitters[0]->position().x, finger.x, 1e-3);
    EXPECT_NEAR(emitters[0]->position().y, finger.y, 1e-3);

    h.advance(1.5);
    const auto iris = eventsWhere("scene", "name", "IrisTransition");
    const auto play = eventsWhere("scene", "name", "PlayArea");
    ASSERT_EQ(iris.size(), 1u);
    ASSERT_EQ(play.size(), 1u);
    EXPECT_NEAR(sinceOf(iris[0]), touchedAt + 0.5, kTraceTime);
    EXPECT_NEAR(sinceOf(play[0]) - sinceOf(iris[0]), 1.0, kTraceTime);
}

INSTANTIATE_TEST_SUITE_P(Table, ChooseLetter, testing::Values(1, 5, 13, 14, 20, 26));

TEST_F(MapInput, ALetterTouchSquashesTheLetterAndHidesTheMoreButton) {
    openBrowsing();
    tapScreenPoint(letterOnScreen(3));   // the squash has run one frame of the two
    EXPECT_EQ(hides(), 1u);
    h.advance(0.3 - 1.0 / 60);
    EXPECT_NEAR(map->letterSprites[3]->scale(), halfSum() * 0.8f, 1e-4);
    h.advance(0.1);
    EXPECT_FLOAT_EQ(map->letterSprites[3]->scaleX(), halfSum());
    EXPECT_FLOAT_EQ(map->letterSprites[3]->scaleY(), halfSum());
}

struct DragWindowCase {
    double secondsAfterDrag;
    bool chooses;
};
void PrintTo(const DragWindowCase& c, std::ostream* os) { *os << "touch_" << c.secondsAfterDrag << "s_after"; }

class DragWindow : public MapInput, public testing::WithParamInterface<DragWindowCase> {};

TEST_P(DragWindow, ATouchSoonAfterADragChoosesNothing) {
    const DragWindowCase& c = GetParam();
    openBrowsing();
    MainAlpbhabet = 9;
    const engine::Vec2 a = viewOf(emptySpot());
    h.down(a.x, a.y);
    h.move(a.x, a.y - 1);   // the last move: arms checkMove 0.5 s from here
    h.up(a.x, a.y - 1);
    h.advance(c.secondsAfterDrag - 2.0 / 60);   // the tap's down lands at this moment
    tapScreenPoint(letterOnScreen(2));
    EXPECT_EQ(MainAlpbhabet, c.chooses ? 2 : 9);
    h.advance(1.0);
    EXPECT_EQ(scenes("IrisTransition"), c.chooses ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, DragWindow,
                         testing::Values(DragWindowCase{0.1, false}, DragWindowCase{0.45, false},
                                         DragWindowCase{0.55, true}, DragWindowCase{2.0, true}));

TEST_F(MapInput, ATouchOnLetterBoxesThatOverlapKeepsTheHighestLetterAndBurstsOnce) {
    openBrowsing();
    map->letterSprites[7]->setPosition(map->letterSprites[4]->position() + engine::Vec2(4, 0));
    map->letterSprites[2]->setPosition(map->letterSprites[4]->position() + engine::Vec2(-4, 0));
    tapScreenPoint(letterOnScreen(4));
    EXPECT_EQ(MainAlpbhabet, 7);
    EXPECT_EQ(hides(), 3u) << "each hit letter is handled";
    h.advance(2.0);
    EXPECT_EQ(eventsWhere("audio", "file", "particle 1.mp3").size(), 1u);
    EXPECT_EQ(part_ls->children().size(), 1u);
    EXPECT_EQ(scenes("IrisTransition"), 1u);
    EXPECT_EQ(scenes("PlayArea"), 1u);
}

TEST_F(MapInput, ATouchOutsideEveryLetterDoesNothing) {
    openBrowsing();
    MainAlpbhabet = 4;
    tapScreenPoint(emptySpot());
    h.advance(1.0);
    EXPECT_EQ(MainAlpbhabet, 4);
    EXPECT_EQ(hides(), 0u);
    EXPECT_TRUE(map->isTouchEnabled());
    EXPECT_EQ(scenes("IrisTransition"), 0u);
}

struct LeaveCase {
    const char* way;          // "back" or "home"
    double transitionSeconds;
    bool clicks;
    bool timersCancelled;
    bool inputOff;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.way; }

class LeaveForMainScreen : public MapInput, public testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveForMainScreen, BackKeyIsQuickAndSilentHomeButtonCleansUpAndClicks) {
    const LeaveCase& c = GetParam();
    openMap();
    advanceTo(3.0);
    // The back key is handled in the frame that delivers it; a menu item answers when
    // the finger lifts, one frame after it came down.
    const double leftAt = since() + (std::string(c.way) == "back" ? 1.0 : 2.0) / 60;
    if (std::string(c.way) == "back") {
        h.back();
    } else {
        tapScreenPoint(designPoint(70, 710));
    }
    EXPECT_EQ(hides(), 1u);
    EXPECT_EQ(map->isScheduled("checkLayerPos"), !c.timersCancelled);
    EXPECT_EQ(map->isScheduled("SettouchOn"), !c.timersCancelled);
    EXPECT_EQ(map->isKeyEnabled(), !c.inputOff);
    EXPECT_EQ(map->homeMenu->isTouchEnabled(), !c.inputOff);
    EXPECT_EQ(eventsWhere("audio", "file", "Other button.mp3").size(), c.clicks ? 1u : 0u);
    if (std::string(c.way) == "back") {
        const auto lines = h.logLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Back Key Click in level screen"), lines.end());
    }

    h.advance(1.5);
    const auto iris = eventsWhere("scene", "name", "IrisTransition");
    const auto main = eventsWhere("scene", "name", "MainScreen");
    ASSERT_EQ(iris.size(), 1u);
    ASSERT_EQ(main.size(), 1u);
    EXPECT_NEAR(sinceOf(iris[0]), leftAt, kTraceTime);
    EXPECT_NEAR(sinceOf(main[0]) - sinceOf(iris[0]), c.transitionSeconds, kTraceTime);
}

INSTANTIATE_TEST_SUITE_P(Table, LeaveForMainScreen,
                         testing::Values(LeaveCase{"back", 0.5, false, false, true},
                                         LeaveCase{"home", 1.0, true, true, true}));

// The home button answers as soon as the incoming iris has finished, while the map
// still pans and the map's own touches are closed; a touch on it never reaches the
// map's handlers.
struct EarlyHomeCase {
    double at;       // when the tap's down lands, seconds after the map started
    bool leaves;
};
void PrintTo(const EarlyHomeCase& c, std::ostream* os) { *os << "home_at_" << c.at << "s"; }

class HomeDuringThePan : public MapInput, public testing::WithParamInterface<EarlyHomeCase> {};

TEST_P(HomeDuringThePan, WorksFromTheEndOfTheIncomingTransition) {
    openMap(1.0);
    advanceTo(GetParam().at - 1.0 / 60);
    tapScreenPoint(designPoint(70, 710));
    EXPECT_EQ(eventsWhere("audio", "file", "Other button.mp3").size(), GetParam().leaves ? 1u : 0u);
    h.advance(1.5);
    EXPECT_EQ(scenes("MainScreen"), GetParam().leaves ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, HomeDuringThePan,
                         testing::Values(EarlyHomeCase{0.5, false}, EarlyHomeCase{1.1, true},
                                         EarlyHomeCase{4.0, true}));

// Between choosing a letter and leaving the screen takes no input, the home button's
// menu included (letter A at 13.517 s, home at 13.717 s once went to the main screen).
TEST_F(MapInput, TheHomeButtonIsOffWhileLeavingForTheChosenLetter) {
    openBrowsing();
    tapScreenPoint(letterOnScreen(1));
    EXPECT_FALSE(map->homeMenu->isTouchEnabled());
    h.advance(0.2 - 2.0 / 60);
    tapScreenPoint(designPoint(70, 710));
    EXPECT_EQ(eventsWhere("audio", "file", "Other button.mp3").size(), 0u);
    h.advance(1.5);
    EXPECT_EQ(scenes("MainScreen"), 0u);
    EXPECT_EQ(scenes("PlayArea"), 1u);
    EXPECT_EQ(MainAlpbhabet, 1);
}

// Whichever way the map leaves, it answers nothing more. The scene changes only at
// the end of a frame, so input queued behind the first way out in the same frame still
// reaches the map: it must find it closed.
struct SameFrameCase {
    const char* name;
    std::vector<const char*> inputs;  // "back", "letter" (a tap on C), "home"
    const char* leavesFor;            // the one screen built
};
void PrintTo(const SameFrameCase& c, std::ostream* os) { *os << c.name; }

class LeavingOnce : public MapInput, public testing::WithParamInterface<SameFrameCase> {
protected:
    void queue(const char* input) {
        engine::InputDispatcher& in = engine::Director::instance().input();
        const std::string what = input;
        if (what == "back") {
            in.backKey();
            return;
        }
        const engine::Vec2 at = viewOf(what == "letter" ? letterOnScreen(3) : homeOnScreen());
        in.touchBegan(7, at.x, at.y);
        in.touchEnded(7, at.x, at.y);
    }
    engine::Vec2 homeOnScreen() const { return designPoint(70, 710); }
    size_t mainScreenHits() const {
        size_t n = 0;
        for (const auto& e : h.events("http"))
            n += e.value("url", "").find("Pellowin_Main%20Screen") != std::string::npos ? 1 : 0;
        return n;
    }
};

TEST_P(LeavingOnce, InputInTheSameFrameBuildsNoSecondScreen) {
    const SameFrameCase& c = GetParam();
    openBrowsing();
    MainAlpbhabet = 9;
    for (const char* input : c.inputs) queue(input);
    h.frames(1);
    EXPECT_FALSE(map->isTouchEnabled());
    EXPECT_FALSE(map->isKeyEnabled());
    EXPECT_FALSE(map->homeMenu->isTouchEnabled());
    h.advance(3.0);
    const bool toPlay = std::string(c.leavesFor) == "PlayArea";
    EXPECT_EQ(h.runningLayerClass(), c.leavesFor);
    EXPECT_EQ(scenes("MainScreen"), toPlay ? 0u : 1u);
    EXPECT_EQ(scenes("PlayArea"), toPlay ? 1u : 0u);
    EXPECT_EQ(scenes("IrisTransition"), 1u);
    EXPECT_EQ(mainScreenHits(), toPlay ? 0u : 1u);
    EXPECT_EQ(MainAlpbhabet, toPlay ? 3 : 9);
    EXPECT_EQ(hides(), toPlay ? 2u : 1u) << "the letter, then navigate_To_Level";
}

INSTANTIATE_TEST_SUITE_P(
    Table, LeavingOnce,
    testing::Values(SameFrameCase{"BackThenLetter", {"back", "letter"}, "MainScreen"},
                    SameFrameCase{"BackTwice", {"back", "back"}, "MainScreen"},
                    SameFrameCase{"BackThenHome", {"back", "home"}, "MainScreen"},
                    SameFrameCase{"LetterThenBack", {"letter", "back"}, "PlayArea"},
                    SameFrameCase{"HomeThenBack", {"home", "back"}, "MainScreen"}),
    [](const auto& p) { return std::string(p.param.name); });

// The back key cancels no timer, so the touch-on of 7.5 s still fires during the
// transition: it must leave the leaving map closed.
TEST_F(MapInput, TheTouchOnTimerLeavesALeavingMapClosed) {
    openMap();
    advanceTo(7.4);
    h.back();
    EXPECT_TRUE(map->isScheduled("SettouchOn"));
    h.advance(0.2);
    EXPECT_FALSE(map->isScheduled("SettouchOn"));
    EXPECT_FALSE(map->isTouchEnabled());
    EXPECT_FALSE(map->isKeyEnabled());
}

TEST_F(MapInput, ATouchOnTheHomeButtonNeverReachesTheMap) {
    openBrowsing();
    // Put a letter right under the button: the menu takes the touch first.
    map->letterSprites[12]->setPosition(map->homeMenu->position() - map->mapLayer->position());
    MainAlpbhabet = 1;
    tapScreenPoint(designPoint(70, 710));
    EXPECT_EQ(MainAlpbhabet, 1);
    EXPECT_EQ(map->touchPoint, engine::Vec2(0, 0)) << "the map's handlers never ran";
    h.advance(1.5);
    EXPECT_EQ(scenes("MainScreen"), 1u);
    EXPECT_EQ(scenes("PlayArea"), 0u);
}

}  // namespace
}  // namespace pellowin::test
