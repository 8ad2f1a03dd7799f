// MainScreenInput_test.cpp — the main screen's answers to touches and the back key:
// the intro lock, the idle rule, play, the title flip, the two sound switches.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "MainScreenProbe.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/render/Sprite.h"
#include "game/MainScreen.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"

using namespace pellowin::test;

namespace {

// Every harness in these suites starts from these options, whether built directly or through
// Interactive.
HarnessOptions quickOptions() {
    HarnessOptions options;
    options.memorySettings = true;
    return options;
}

// Launched and past the intro: touches and the back key are on.
struct Interactive {
    // Declared before the layer pointer and built first, since the constructor body drives it. The
    // pointer is borrowed from the running scene, so tests read it only until play has led to the
    // map.
    Harness h{quickOptions()};
    MainScreen* screen = nullptr;
    Interactive() {
        advanceToMainScreen(h);
        screen = runningMainScreen(h);
        // Clears the intro lock, which the IntroTap rows place between 2.9 and 3.05 seconds after
        // the build.
        h.advance(3.2);
    }
};

// Counts every recorded start of the click over the whole trace, heard or not. One tap on a sound
// switch records two starts, so a single accepted tap reads as 2; audibleEffects is the helper
// that takes volume into account.
size_t clicks(const Harness& h) { return eventsWhere(h, "audio", "file", "Other button.mp3").size(); }

}  // namespace

namespace {
struct IntroTap {
    double after;     // seconds after the build
    size_t clicks;    // clicks the effects button gives
};
void PrintTo(const IntroTap& c, std::ostream* os) { *os << "tap_after_" << c.after << "s"; }
class MainScreenIntroLock : public testing::TestWithParam<IntroTap> {};
}  // namespace

// The click count doubles as the sign that the tap landed: with 2 clicks the effects flag must
// have gone from 1 to 0, with 0 clicks it must still be 1.
TEST_P(MainScreenIntroLock, TouchesWaitForTheIntro) {
    const IntroTap& p = GetParam();
    Harness h(quickOptions());
    advanceToMainScreen(h);
    MainScreen* screen = runningMainScreen(h);
    h.advance(p.after);
    tapNode(h, *screen->effectsSprite());
    EXPECT_EQ(clicks(h), p.clicks);
    EXPECT_EQ(sound_flag, p.clicks ? 0 : 1);
}

// The rows at 2.9 and 3.05 seconds bracket the moment input opens, so moving the intro's end by
// more than a tenth of a second or so fails one of them.
INSTANTIATE_TEST_SUITE_P(Times, MainScreenIntroLock,
                         testing::Values(IntroTap{1.5, 0}, IntroTap{2.9, 0}, IntroTap{3.05, 2}));

TEST(MainScreenInput, PlayStillFlyingDoesNothing) {
    Harness h(quickOptions());
    advanceToMainScreen(h);
    MainScreen* screen = runningMainScreen(h);
    h.advance(2.0);
    screen->EnableTouch();   // input early: only the idle rule stands in the way
    tapNode(h, *screen->playSprite());
    EXPECT_EQ(eventsWhere(h, "host", "method", "hideMore").size(), 1u) << "the splash's only";
    EXPECT_TRUE(eventsWhere(h, "audio", "file", "particle 1.mp3").empty());
}

TEST(MainScreenInput, PlayBurstsAndLeavesForTheMapOnce) {
    Interactive s;
    // Taken before the taps because the stop of the effects is timed from the first one.
    const double tapped = s.h.time();
    tapNode(s.h, *s.screen->playSprite());
    // If this tap were accepted, hideMore would be recorded a third time and the burst sound a
    // second time, so the exact counts below are what prove that play acts once.
    tapNode(s.h, *s.screen->playSprite());   // touches are off by now
    EXPECT_EQ(eventsWhere(s.h, "host", "method", "hideMore").size(), 2u);
    EXPECT_EQ(eventsWhere(s.h, "audio", "file", "particle 1.mp3").size(), 1u);
    bool burst = false;
    for (const auto& child : s.screen->children())
        burst = burst || (child->shownFile() == "ToolCompleteParticle.plist" && child->localZOrder() == 10);
    EXPECT_TRUE(burst);

    s.h.advance(0.6);
    const auto stops = eventsWhere(s.h, "audio", "op", "stop-effects");
    ASSERT_EQ(stops.size(), 1u);
    // The tolerance is a little over one 60 Hz frame, as the stop can only happen on a frame
    // boundary.
    EXPECT_NEAR(stops.front()["t"].get<double>(), tapped + 0.5, 0.02);
    const auto iris = eventsWhere(s.h, "scene", "name", "IrisTransition");
    ASSERT_EQ(iris.size(), 1u);
    // Brings the time since the tap to 1.6 seconds, by which the iris has finished and the map's
    // layer is the running one.
    s.h.advance(1.0);
    EXPECT_EQ(s.h.runningLayerClass(), "LevelScreen");
}

TEST(MainScreenInput, PlaySquashesFromTheDesignScale) {
    Interactive s;
    tapNode(s.h, *s.screen->playSprite());
    s.h.advance(0.35);
    // The squash multiplies the design scale instead of replacing it; a plain 0.9 here would mean
    // the sprite had lost its design scaling.
    EXPECT_NEAR(s.screen->playSprite()->scaleX(), DesignScaleX(1) * 0.9, 1e-5);
    EXPECT_NEAR(s.screen->playSprite()->scaleY(), DesignScaleY(1) * 0.9, 1e-5);
}

namespace {
struct SecondTitleTap {
    double after;   // seconds after the first tap
    size_t flips;   // "PELLOWIN.mp3" from the two taps
};
void PrintTo(const SecondTitleTap& c, std::ostream* os) { *os << "second_tap_after_" << c.after << "s"; }
class MainScreenTitleFlip : public testing::TestWithParam<SecondTitleTap> {};
}  // namespace

TEST_P(MainScreenTitleFlip, FlipsAtMostOncePerThreeAndAHalfSeconds) {
    const SecondTitleTap& p = GetParam();
    Interactive s;
    // The title sound may already be in the trace from before the taps, so only the difference
    // from this baseline is compared.
    const size_t before = eventsWhere(s.h, "audio", "file", "PELLOWIN.mp3").size();
    tapNode(s.h, *s.screen->title());
    EXPECT_TRUE(s.screen->isTitleBusy());
    s.h.advance(0.6);
    EXPECT_LT(s.screen->title()->scaleX(), 0.0f) << "mirrored half-way";
    // The 0.6 seconds already spent are taken off, so the second tap falls at p.after: the 3.4 row
    // waits another 2.8 seconds here.
    s.h.advance(p.after - 0.6);
    tapNode(s.h, *s.screen->title());
    EXPECT_EQ(eventsWhere(s.h, "audio", "file", "PELLOWIN.mp3").size() - before, p.flips);
}

// A tap at 3.4 seconds is still ignored and one at 3.6 flips again, which pins the busy time to
// about 3.5 seconds.
INSTANTIATE_TEST_SUITE_P(Gaps, MainScreenTitleFlip,
                         testing::Values(SecondTitleTap{1.0, 1}, SecondTitleTap{3.4, 1},
                                         SecondTitleTap{3.6, 2}));

TEST(MainScreenInput, EffectsOffClicksOnceThenSilence) {
    Interactive s;
    // Marks where counting starts. audibleEffects still follows volume changes made before this
    // index, so the volume in force at the mark is known.
    const size_t from = s.h.events("audio").size();
    tapNode(s.h, *s.screen->effectsSprite());
    EXPECT_EQ(sound_flag, 0);
    EXPECT_EQ(s.screen->effectsSprite()->shownFile(), "Setting_4_2.png");
    // Switching off records two clicks, but only one is started while the effects volume is above
    // zero.
    EXPECT_EQ(audibleEffects(s.h, "Other button.mp3", from), 1);
    tapNode(s.h, *s.screen->musicSprite());
    tapNode(s.h, *s.screen->title());
    EXPECT_EQ(audibleEffects(s.h, "Other button.mp3", from), 1) << "silent from the switch on";
    EXPECT_EQ(audibleEffects(s.h, "PELLOWIN.mp3", from), 0);
    EXPECT_EQ(sound_flag_bg, 0) << "the music button still toggles music";

    tapNode(s.h, *s.screen->effectsSprite());
    EXPECT_EQ(sound_flag, 1);
    EXPECT_EQ(s.screen->effectsSprite()->shownFile(), "Setting_4_1.png");
    // One audible click from switching off plus one from switching on; the taps made in between
    // add nothing.
    EXPECT_EQ(audibleEffects(s.h, "Other button.mp3", from), 2) << "heard after switching on";
}

namespace {
struct MusicToggle {
    int before;
    const char* picture;
    // Music volume expected after the tap, so it is 0 when the music was on before.
    float volume;
};
void PrintTo(const MusicToggle& c, std::ostream* os) { *os << "music_was_" << c.before; }
class MainScreenMusicSwitch : public testing::TestWithParam<MusicToggle> {};
}  // namespace

TEST_P(MainScreenMusicSwitch, TogglesMusicVolumeAndPicture) {
    const MusicToggle& p = GetParam();
    Interactive s;
    // Writes the flag directly, without touching picture or volume, so both must be brought into
    // line by the tap itself. Clearing the trace next leaves only that tap's volume event and
    // clicks to count.
    sound_flag_bg = p.before;
    s.h.clearEvents();
    tapNode(s.h, *s.screen->musicSprite());
    EXPECT_EQ(sound_flag_bg, 1 - p.before);
    EXPECT_EQ(s.screen->musicSprite()->shownFile(), p.picture);
    const auto volumes = eventsWhere(s.h, "audio", "op", "music-volume");
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes.front()["volume"].get<float>(), p.volume);
    EXPECT_EQ(clicks(s.h), 2u);
}

INSTANTIATE_TEST_SUITE_P(Both, MainScreenMusicSwitch,
                         testing::Values(MusicToggle{1, "main_Soundoff.png", 0.0f},
                                         MusicToggle{0, "main_Soundon.png", 1.0f}));

TEST(MainScreenInput, MusicOffLastsIntoTheMap) {
    Interactive s;
    tapNode(s.h, *s.screen->musicSprite());
    tapNode(s.h, *s.screen->playSprite());
    s.h.advance(2.0);
    ASSERT_EQ(s.h.runningLayerClass(), "LevelScreen");
    const auto volumes = eventsWhere(s.h, "audio", "op", "music-volume");
    ASSERT_FALSE(volumes.empty());
    // The last volume event decides what is heard in the map, so a level screen that turned the
    // music up again would fail here.
    EXPECT_EQ(volumes.back()["volume"].get<float>(), 0.0f);
    EXPECT_EQ(sound_flag_bg, 0);
}

TEST(MainScreenInput, BackKeyAsksTheHostAndLocksTouchesBriefly) {
    Harness h(quickOptions());
    advanceToMainScreen(h);
    MainScreen* screen = runningMainScreen(h);
    h.back();   // the intro: the key is off
    EXPECT_TRUE(eventsWhere(h, "host", "method", "getInstance").empty());
    h.advance(3.2);
    h.back();
    const auto asked = eventsWhere(h, "host", "method", "getInstance");
    // Exactly one request also shows that the press made during the intro was dropped and not held
    // back until the key came on.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked.front()["class"], "com/lumora/pellowin/pellowin");
    EXPECT_EQ(asked.front()["sig"], "()Lcom/lumora/pellowin/pellowin;");
    tapNode(h, *screen->effectsSprite());
    EXPECT_EQ(clicks(h), 0u) << "touches off for 0.5 s";
    // The lock counts from the back press, and the refused tap in between does not extend it.
    h.advance(0.5);
    tapNode(h, *screen->effectsSprite());
    EXPECT_EQ(clicks(h), 2u);
}

namespace {
struct EndedAt {
    float x, y;   // reference point
};
void PrintTo(const EndedAt& c, std::ostream* os) { *os << c.x << "_" << c.y; }
class MainScreenTouchLog : public testing::TestWithParam<EndedAt> {};
}  // namespace

TEST_P(MainScreenTouchLog, TouchEndedWritesItsPoint) {
    const EndedAt& p = GetParam();
    Interactive s;
    s.h.tapDesign(p.x, p.y);
    char expected[64];
    // The log holds scaled coordinates, not reference ones, rounded to whole numbers and padded to
    // two characters. On the 568 x 320 design, (20, 20) scales to about (11.09, 8.33) and is
    // written as ccp(POSX*11,POSY* 8).
    std::snprintf(expected, sizeof expected, "ccp(POSX*%2.0f,POSY*%2.0f)", DesignScaleX(p.x),
                  DesignScaleY(p.y));
    EXPECT_NEAR(s.screen->lastTouchPoint().x, DesignScaleX(p.x), 0.01);
    EXPECT_NEAR(s.screen->lastTouchPoint().y, DesignScaleY(p.y), 0.01);
    const auto lines = s.h.logLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
}

INSTANTIATE_TEST_SUITE_P(Points, MainScreenTouchLog,
                         testing::Values(EndedAt{900, 400}, EndedAt{20, 20}, EndedAt{1000, 740}));
