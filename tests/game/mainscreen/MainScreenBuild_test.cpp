// MainScreenBuild_test.cpp — what the main screen's build leaves behind: host calls
// and sounds on their times, the skeleton load record, places, scales, random draws
// and the sound switches' pictures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "MainScreenProbe.h"
#include "engine/core/Director.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/store/Settings.h"
#include "game/MainScreen.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"

using namespace pellowin::test;

namespace {

// Each test builds its own Harness from these options, so no test relies on a screen that another
// one left running.
HarnessOptions quickOptions() {
    HarnessOptions options;
    options.memorySettings = true;
    return options;
}

// One expected call. The first three fields go straight to eventsWhere as the event kind, the
// field to look in and the value it must hold; the fourth is compared with the event's "t".
struct TimedCall {
    const char* kind;    // trace event kind
    const char* field;   // field that names the call
    const char* value;
    double at;           // seconds from launch
};
// googletest finds this overload through the argument's type and prints it in failure messages in
// place of the struct's raw bytes.
void PrintTo(const TimedCall& c, std::ostream* os) { *os << c.value << "_at_" << c.at << "s"; }

class MainScreenTimeline : public testing::TestWithParam<TimedCall> {};

}  // namespace

// Five seconds run past the latest row, 3.5 s, so the count of one also rules out a repeat within
// that span. The count is asserted first because front() on an empty list is undefined.
TEST_P(MainScreenTimeline, CallHappensOnceAtItsTime) {
    const TimedCall& c = GetParam();
    Harness h(quickOptions());
    h.advance(5.0);
    const auto calls = eventsWhere(h, c.kind, c.field, c.value);
    ASSERT_EQ(calls.size(), 1u) << c.value;
    EXPECT_NEAR(calls.front()["t"].get<double>(), c.at, 1e-3) << c.value;
}

// The scene appears at 2.0 s, so the later rows can be read as delays from it: mainScreenTrue
// after 0.3 s, PELLOWIN.mp3 after 1.0 s and showMore after 1.5 s.
INSTANTIATE_TEST_SUITE_P(FromLaunch, MainScreenTimeline,
                         testing::Values(TimedCall{"host", "method", "hideMore", 0.0},
                                         TimedCall{"scene", "name", "MainScreen", 2.0},
                                         TimedCall{"audio", "file", "MAIN SCREEN.mp3", 2.0},
                                         TimedCall{"host", "method", "mainScreenTrue", 2.3},
                                         TimedCall{"audio", "file", "PELLOWIN.mp3", 3.0},
                                         TimedCall{"host", "method", "showMore", 3.5}),
                         [](const testing::TestParamInfo<TimedCall>& p) {
                             // Test names may hold only letters, digits and underscores and must
                             // be unique within the suite, so "MAIN SCREEN.mp3" becomes
                             // MAIN_SCREEN_mp3. A second row with the same value would clash.
                             std::string name = p.param.value;
                             // The cast matters because isalnum is undefined for a negative char.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

TEST(MainScreenBuild, MusicLoopsFromTheStart) {
    Harness h(quickOptions());
    advanceToMainScreen(h);
    const auto music = eventsWhere(h, "audio", "file", "MAIN SCREEN.mp3");
    ASSERT_EQ(music.size(), 1u);
    EXPECT_EQ(music.front()["loop"], true);
}

TEST(MainScreenBuild, TellsTheLanguageAtLaunchAndAtEveryBuild) {
    Harness h(quickOptions());
    advanceToMainScreen(h);
    // The new scene needs a frame to take over, hence the single frame before the trace is read.
    engine::Director::instance().replaceScene(MainScreen::scene());
    h.frames(1);
    const auto language = eventsWhere(h, "host", "method", "call_multilang");
    ASSERT_EQ(language.size(), 3u) << "launch, the splash's hand-over, the rebuild";
    for (const auto& call : language) EXPECT_EQ(call["arg"], "13");
    // Index 1 is the call made as the splash hands over, so it must carry the main screen's own
    // time.
    EXPECT_NEAR(language[1]["t"].get<double>(), kMainScreenAt, 1e-3);
}

// The order of the atlases is part of the check: key 1000 holds alphaA.atlas and key 1004 holds
// alphaH.atlas. SpineResetData then stands one past the last key used, at 1005.
TEST(MainScreenBuild, FiveCharactersLeaveTheirLoadRecord) {
    Harness h(quickOptions());
    advanceToMainScreen(h);
    const char* atlases[] = {"alphaA.atlas", "alphaB.atlas", "alphaE.atlas", "alphaG.atlas",
                             "alphaH.atlas"};
    for (int n = 0; n < 5; ++n) {
        EXPECT_EQ(h.store().getString(std::to_string(1000 + n)), atlases[n]);
        EXPECT_TRUE(h.store().getBool(std::string("SpineDataFlag_") + atlases[n]));
    }
    EXPECT_EQ(h.store().getInt("SpineIndex"), 6);
    EXPECT_EQ(h.store().getInt("SpineResetData"), 1005);
}

namespace {

// Table rows are made before any screen exists, so a row can't hold a sprite pointer. It names its
// piece here, and pieceOf finds the sprite once the screen is running.
enum class Piece { Effects, Share, Play, Music, Title };

struct Place {
    const char* name;
    Piece piece;
    float startX, startY;   // reference points at the build
    float restX, restY;     // after the intro
};
void PrintTo(const Place& c, std::ostream* os) { *os << c.name; }

// The caller dereferences the result unchecked, so a new Piece needs its own case here.
engine::Sprite* pieceOf(const MainScreen& screen, Piece piece) {
    switch (piece) {
        case Piece::Effects: return screen.effectsSprite();
        case Piece::Share: return screen.shareSprite();
        case Piece::Play: return screen.playSprite();
        case Piece::Music: return screen.musicSprite();
        case Piece::Title: return screen.title();
    }
    return nullptr;
}

// Takes reference points and scales them before comparing. On the 568 x 320 area the play button's
// rest of (511, 50) becomes about (283.45, 20.83).
void expectAt(const engine::Node& node, float x, float y, const char* name) {
    EXPECT_NEAR(node.position().x, DesignScaleX(x), 1e-3) << name;
    EXPECT_NEAR(node.position().y, DesignScaleY(y), 1e-3) << name;
}

class MainScreenPlaces : public testing::TestWithParam<Place> {};

}  // namespace

// The start has to be read before any more time passes, since the intro moves the pieces. By 3.3 s
// later they must have settled.
TEST_P(MainScreenPlaces, FliesInFromItsStartToItsRest) {
    const Place& p = GetParam();
    Harness h(quickOptions());
    advanceToMainScreen(h);
    MainScreen* screen = runningMainScreen(h);
    ASSERT_NE(screen, nullptr);
    expectAt(*pieceOf(*screen, p.piece), p.startX, p.startY, p.name);
    h.advance(3.3);
    expectAt(*pieceOf(*screen, p.piece), p.restX, p.restY, p.name);
}

// Each start lies outside the 1024 x 768 reference area on one axis: effects, share and music to
// the side, play and title above it. Play and title keep their x and only drop.
INSTANTIATE_TEST_SUITE_P(Buttons, MainScreenPlaces,
                         testing::Values(Place{"effects", Piece::Effects, 1572, 710, 60, 700},
                                         Place{"share", Piece::Share, -1573, 570, 60, 570},
                                         Place{"play", Piece::Play, 511, 1219, 511, 50},
                                         Place{"music", Piece::Music, 1300, 140, 270, 197},
                                         Place{"title", Piece::Title, 518, 1280, 518, 584}),
                         [](const testing::TestParamInfo<Place>& p) {
                             return std::string(p.param.name);
                         });

// Exact comparison is deliberate: a scale worked out with different rounding can land on the
// neighbouring float and fail here, where a tolerance would hide it.
TEST(MainScreenBuild, RestScalesUseTheFactorsInDoublePrecision) {
    Harness h(quickOptions());
    advanceToMainScreen(h);
    MainScreen* screen = runningMainScreen(h);
    ASSERT_NE(screen, nullptr);
    // On the 568 x 320 area: the design scale pair is 568/1024 and 320/768, the half
    // sum 0.4856771, and the side buttons rest at 1.2 of it.
    EXPECT_EQ(screen->effectsSprite()->scaleX(), 0.582812488f);
    EXPECT_EQ(screen->shareSprite()->scaleY(), 0.582812488f);
    EXPECT_EQ(screen->playSprite()->scaleX(), 0.485677063f);
    EXPECT_EQ(screen->musicSprite()->scaleY(), 0.485677063f);
    // The title takes each axis's factor separately, 568/1024 across and 320/768 down, while the
    // buttons use the half sum.
    EXPECT_EQ(screen->title()->scaleX(), 0.5546875f);
    EXPECT_EQ(screen->title()->scaleY(), 0.416666657f);
    // The anchors give the rest places their meaning: play's y of 50 is its bottom edge, and
    // music's y of 197 is its top edge.
    EXPECT_EQ(screen->playSprite()->anchorPoint(), engine::Vec2(0.5f, 0.0f));
    EXPECT_EQ(screen->musicSprite()->anchorPoint(), engine::Vec2(0.5f, 1.0f));
}

// At the top the x scale is 0.5546875 * 1.05, about 0.58242. Two seconds later the title must be
// back at its plain design scale, which is checked on y.
TEST(MainScreenBuild, TitleBreathesUpToFivePercentMore) {
    Harness h(quickOptions());
    advanceToMainScreen(h);
    MainScreen* screen = runningMainScreen(h);
    h.advance(2.0);   // the breathing reaches its top 2.0 s after the build
    EXPECT_NEAR(screen->title()->scaleX(), static_cast<float>(DesignScaleX(1) * 1.05), 1e-5);
    h.advance(2.0);
    EXPECT_NEAR(screen->title()->scaleY(), DesignScaleY(1), 1e-5);
}

namespace {

// The reference point a cloud or bird starts at, from five fractions per sprite.
engine::Vec2 expectedStart(float baseX, float spreadX, float baseY, float spreadY, double u,
                           double v) {
    // The sum is formed in double and narrowed to float before scaling. A cloud with u and v both
    // 0.5 starts at reference (1550, 690), which is about (859.77, 287.5) on the 568 x 320 area.
    return {DesignScaleX(static_cast<float>(baseX + spreadX * u)),
            DesignScaleY(static_cast<float>(baseY + spreadY * v))};
}

// Dividing by 2^32 turns a 32-bit draw into a fraction from 0 up to, but not including, 1. Each
// call uses up one value of the shared generator, so the number of calls matters as much as their
// results.
double fraction() { return engine::Random::instance().next() / 4294967296.0; }

}  // namespace

// The screen is built from a known seed, then the same seed is set again and the draws are
// replayed by hand. This holds only while the build draws five values per sprite, clouds before
// birds, with no other draw ahead of or between them. The created screen is never run, so its
// sprites are still at their starts.
TEST(MainScreenBuild, CloudsAndBirdsStartWhereTheirDrawsSay) {
    Harness h(quickOptions());
    advanceToMainScreen(h);
    engine::Random::instance().seed(777);
    engine::Ref<MainScreen> screen = MainScreen::create();
    ASSERT_TRUE(screen);
    engine::Random::instance().seed(777);
    std::vector<engine::Vec2> expected;
    for (int cloud = 0; cloud < 6; ++cloud) {
        // u and v are drawn in separate statements because C++ leaves the evaluation order of
        // function arguments open; two calls inside one argument list could swap x and y.
        const double u = fraction();
        const double v = fraction();
        expected.push_back(expectedStart(1500, 100, 600, 180, u, v));
        // These results are thrown away, but the draws must happen: the second cloud's u is the
        // sixth value of the sequence.
        for (int rest = 0; rest < 3; ++rest) fraction();   // duration, return x, return y
    }
    for (int bird = 0; bird < 3; ++bird) {
        const double u = fraction();
        const double v = fraction();
        expected.push_back(expectedStart(1200, 100, 650, 100, u, v));
        for (int rest = 0; rest < 3; ++rest) fraction();
    }
    std::vector<engine::Vec2> actual;
    // Children are matched to the replay by position in the list, so clouds and birds must be
    // added in the order they were drawn.
    for (const auto& child : screen->children()) {
        const std::string file = child->shownFile();
        if (file == "main_skyCloud.png" || file == "main_Bird.png") actual.push_back(child->position());
    }
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t n = 0; n < actual.size(); ++n) {
        EXPECT_FLOAT_EQ(actual[n].x, expected[n].x) << n;
        EXPECT_FLOAT_EQ(actual[n].y, expected[n].y) << n;
    }
}

TEST(MainScreenBuild, ShadowsStandUnderTheCharacters) {
    Harness h(quickOptions());
    advanceToMainScreen(h);
    MainScreen* screen = runningMainScreen(h);
    std::vector<engine::Vec2> characters, shadows;
    for (const auto& child : screen->children()) {
        // find() == 0 means the name starts with "alpha", which picks out the characters by their
        // atlas names.
        if (child->shownFile().find("alpha") == 0) characters.push_back(child->position());
        if (child->shownFile() == "main_plSHadow.png") shadows.push_back(child->position());
    }
    const float reference[5][2] = {{727, 175}, {137, 128}, {321, 160}, {550, 155}, {913, 159}};
    ASSERT_EQ(characters.size(), 5u);
    ASSERT_EQ(shadows.size(), 5u);
    for (int n = 0; n < 5; ++n) {
        EXPECT_NEAR(characters[n].x, DesignScaleX(reference[n][0]), 1e-3) << n;
        EXPECT_NEAR(characters[n].y, DesignScaleY(reference[n][1]), 1e-3) << n;
        // The shadow must match its character exactly, with no tolerance, and the two lists must
        // run in the same order.
        EXPECT_EQ(shadows[n], characters[n]) << n;
    }
}

namespace {

struct SwitchPictures {
    int effects, music;
    const char* effectsPicture;
    const char* musicPicture;
    float musicVolume;
};
void PrintTo(const SwitchPictures& c, std::ostream* os) { *os << "effects_" << c.effects << "_music_" << c.music; }

class MainScreenSwitchPictures : public testing::TestWithParam<SwitchPictures> {};

}  // namespace

// The flags are changed after the first screen is up, so only the rebuilt screen can show them.
// Clearing the events drops the first build's music start, which would otherwise make the last
// count two.
TEST_P(MainScreenSwitchPictures, NewScreenShowsTheSwitchesAsLeft) {
    const SwitchPictures& p = GetParam();
    Harness h(quickOptions());
    advanceToMainScreen(h);
    sound_flag = p.effects;
    sound_flag_bg = p.music;
    h.clearEvents();
    engine::Director::instance().replaceScene(MainScreen::scene());
    h.frames(1);
    MainScreen* screen = runningMainScreen(h);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->effectsSprite()->shownFile(), p.effectsPicture);
    EXPECT_EQ(screen->musicSprite()->shownFile(), p.musicPicture);
    const auto volumes = eventsWhere(h, "audio", "op", "music-volume");
    ASSERT_EQ(volumes.size(), 1u);
    EXPECT_EQ(volumes.front()["volume"].get<float>(), p.musicVolume);
    EXPECT_EQ(eventsWhere(h, "audio", "file", "MAIN SCREEN.mp3").size(), 1u)
        << "the music starts even when switched off";
}

// All four combinations are listed to show the switches are independent: the effects flag changes
// only its own picture, while the music flag sets both its picture and the volume.
INSTANTIATE_TEST_SUITE_P(
    Flags, MainScreenSwitchPictures,
    testing::Values(SwitchPictures{1, 1, "Setting_4_1.png", "main_Soundon.png", 1.0f},
                    SwitchPictures{0, 1, "Setting_4_2.png", "main_Soundon.png", 1.0f},
                    SwitchPictures{1, 0, "Setting_4_1.png", "main_Soundoff.png", 0.0f},
                    SwitchPictures{0, 0, "Setting_4_2.png", "main_Soundoff.png", 0.0f}));
