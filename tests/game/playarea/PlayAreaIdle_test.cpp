// The word picture's idle animations and the last word's one celebration.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayScene.h"
#include "engine/core/Director.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/ParticleSetup.h"
#include "game/common/Globals.h"

using namespace pellowin::test;

namespace {

// Engine times of the "Idle Animation" log lines.
std::vector<double> idleTimes(const Harness& h) {
    std::vector<double> times;
    // rfind with position 0 is a starts-with test, so the number after the prefix does not matter.
    for (const auto& e : h.events("log"))
        if (e.value("text", "").rfind("Idle Animation ", 0) == 0) times.push_back(e.value("t", 0.0));
    return times;
}

TEST(PlayAreaIdle, EveryFiveSecondsOnTheWordPictureOnly) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 6, 3);
    const double built = h.time();
    h.clearEvents();
    // The two advances close in on the fifth second: nothing at 4.95 s, one line by 5.05 s.
    h.advance(4.95);
    EXPECT_TRUE(idleTimes(h).empty());
    h.advance(0.1);
    ASSERT_EQ(idleTimes(h).size(), 1u);
    EXPECT_EQ(play->wordSkeleton->currentAnimation(1).rfind("Animation", 0), 0u);
    // The animation is picked from several, so the shadow is compared with the picture and not
    // with a fixed name.
    EXPECT_EQ(play->wordShadow->currentAnimation(1), play->wordSkeleton->currentAnimation(1));
    EXPECT_EQ(play->letterSkeleton->currentAnimation(1), "Idle");
    h.advance(5.0);
    const std::vector<double> times = idleTimes(h);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[1] - times[0], 5.0, 0.02);
    EXPECT_NEAR(times[0] - built, 5.0, 0.04);
}

TEST(PlayAreaIdle, SevenSecondsAfterATouchOnTheWordPicture) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 6, 3);
    h.advance(3.0);
    tapNode(h, play->wordSkeleton);
    const double touched = h.time();
    h.clearEvents();
    // At 7 s intervals this window holds two idles, at 7 and 14 s. Had the 5 s timer survived the
    // touch, a line would appear about 2 s after it.
    h.advance(15.0);
    const std::vector<double> times = idleTimes(h);
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0] - touched, 7.0, 0.04);
    EXPECT_NEAR(times[1] - times[0], 7.0, 0.02);
}

// Bursts are counted by their sound, which the harness records with a time.
int phaseBursts(const Harness& h) { return countOf(effectsPlayed(h), "particle 2.mp3"); }

TEST(PlayAreaCompletion, OneBurstAboutElevenSecondsAfterZWordFour) {
    Harness h(playOptions());
    // This global outlives the harness, so an earlier test could leave it set and suppress the
    // burst.
    CheckLevelComplete = 0;
    openPlay(h, 26, 4);
    const double built = h.time();
    h.clearEvents();
    // The flag is already set here although the burst is still to come, so it cannot be used as a
    // sign that the burst has played.
    h.advance(10.9);
    EXPECT_EQ(phaseBursts(h), 0);
    EXPECT_EQ(CheckLevelComplete, 1);
    h.advance(2.0);
    EXPECT_EQ(phaseBursts(h), 1);
    double at = 0;
    for (const auto& e : h.events("audio"))
        if (e.value("file", "") == "particle 2.mp3") at = e.value("t", 0.0);
    EXPECT_NEAR(at - built, 11.0, 0.05);
    ASSERT_NE(particleplay, nullptr);
    // Asserting one child guards the index below. The expected place is the middle of the top edge
    // of the 568 x 320 area.
    ASSERT_EQ(particleplay->children().size(), 1u);
    EXPECT_EQ(particleplay->children()[0]->position(), (engine::Vec2{284, 320}));

    // A second visit in the same run celebrates nothing.
    openPlay(h, 26, 4);
    h.clearEvents();
    // Thirteen seconds reach past the 11 s mark, so a repeated celebration would be caught.
    h.advance(13.0);
    EXPECT_EQ(phaseBursts(h), 0);
}

struct NoBurstCase {
    const char* name;
    int letter, word;
    double leaveAt;   // 0: stay
};
void PrintTo(const NoBurstCase& c, std::ostream* os) { *os << c.name; }

class NoCompletion : public ::testing::TestWithParam<NoBurstCase> {};

// Rows that leave early move to word 3 of the same letter, which gives no burst itself. A burst
// after that could only come from a timer of the scene left behind.
TEST_P(NoCompletion, GivesNoBurst) {
    const NoBurstCase& c = GetParam();
    Harness h(playOptions());
    CheckLevelComplete = 0;
    openPlay(h, c.letter, c.word);
    h.clearEvents();
    if (c.leaveAt > 0) {
        h.advance(c.leaveAt);
        openPlay(h, 26, 3);
    }
    h.advance(15.0);
    EXPECT_EQ(phaseBursts(h), 0);
}

// Both leaving times, 6.0 and 9.5 s, lie before the burst at about 11 s, and the 15 s wait runs
// past it.
INSTANTIATE_TEST_SUITE_P(Cases, NoCompletion,
                         ::testing::Values(NoBurstCase{"OtherWordOfZ", 26, 3, 0},
                                           NoBurstCase{"FirstWord", 1, 1, 0},
                                           NoBurstCase{"LeftAtSixSeconds", 26, 4, 6.0},
                                           NoBurstCase{"LeftAtNineSeconds", 26, 4, 9.5}),
                         [](const auto& row) { return std::string(row.param.name); });

}  // namespace
