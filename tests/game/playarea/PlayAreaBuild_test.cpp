// The play scene's build: nodes at rest, scales, tints, drawing order, the strip's
// pop-in and paging, and the skeletons the load record saw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayScene.h"
#include "engine/core/Node.h"
#include "game/ParticleSetup.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"

using namespace pellowin::test;
using pellowin::designPoint;

namespace {

// The expected places are written with three decimals, so they are compared with a small tolerance
// instead of exactly.
constexpr float kTol = 0.01f;

// FirstPair's rest at (389.945, 123.333) is the reference point (703, 296): 703 × 568/1024 and 296
// × 320/768. A new row needs the same conversion.
struct PairCase {
    const char* name;
    int letter, word;
    // The same text serves twice: with ".atlas" added it is the expected file, and as it stands it
    // is the expected word label. Spaces and hyphens therefore have to match both.
    const char* file;            // word skeleton and atlas stem
    // Places in design points of the 568 x 320 area: the table's reference point
    // (x, y) of 1024 x 768 is (x × 568/1024, y × 320/768).
    float restX, restY;          // where the word picture rests
    // A negative x with a positive y flips the picture left to right without turning it over:
    // Cat's -1.15 and 1.15 mean mirrored and enlarged by 1.15.
    float mirrorX, mirrorY;      // node scale of the word picture
    float timeScale;
    float letterRestX;           // the letter character's rest x (its y is 102.083)
    float letterStartY;          // its start height
    float letterScale;
};
void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

class PairBuild : public ::testing::TestWithParam<PairCase> {};

// The letter's start height is checked first, then the clock runs until the pictures are at rest.
// The store events recorded since the clearing show which skeletons were loaded, and in what
// order.
TEST_P(PairBuild, RestsScalesTintsAndLoadsItsSkeletons) {
    const PairCase& c = GetParam();
    Harness h(playOptions());
    // Clearing before the scene opens keeps earlier store events out of the list compared below.
    h.clearEvents();
    PlayArea* play = openPlay(h, c.letter, c.word);
    ASSERT_NE(play, nullptr);
    // This has to come before the advance, because by 1.1 s the letter has come to rest at
    // 102.083.
    EXPECT_NEAR(play->letterSkeleton->position().y, c.letterStartY, kTol);
    h.advance(1.1);

    // Shadow and picture are held to the same values, so a shadow that drifts, scales or plays at
    // another speed fails here.
    for (engine::SkeletonNode* node : {play->wordSkeleton, play->wordShadow}) {
        EXPECT_NEAR(node->position().x, c.restX, kTol);
        EXPECT_NEAR(node->position().y, c.restY, kTol);
        EXPECT_FLOAT_EQ(node->scaleX(), c.mirrorX);
        EXPECT_FLOAT_EQ(node->scaleY(), c.mirrorY);
        EXPECT_FLOAT_EQ(node->timeScale(), c.timeScale);
    }
    for (engine::SkeletonNode* node : {play->letterSkeleton, play->letterShadow}) {
        EXPECT_NEAR(node->position().x, c.letterRestX, kTol);
        EXPECT_NEAR(node->position().y, 102.083f, kTol);
        EXPECT_FLOAT_EQ(node->scaleX(), c.letterScale);
        EXPECT_FLOAT_EQ(node->timeScale(), 0.7f);
    }
    // Both shadows carry the same grey-blue tint and are partly see-through, while the word
    // picture itself must stay fully opaque.
    for (engine::SkeletonNode* shadow : {play->wordShadow, play->letterShadow}) {
        EXPECT_EQ(shadow->color(), (engine::Color3B{111, 116, 128}));
        EXPECT_EQ(shadow->opacity(), 150);
    }
    EXPECT_EQ(play->wordSkeleton->opacity(), 255);

    const std::string word = std::string(c.file) + ".atlas";
    const std::string letter = std::to_string(c.letter) + "_Animation.atlas";
    std::vector<std::string> listed;
    // value() returns its second argument when the key is absent, so store events of another shape
    // are skipped.
    for (const auto& e : h.events("store"))
        if (e.value("op", "") == "set" && e.value("type", "") == "string") listed.push_back(e.value("value", ""));
    // Each atlas is expected twice because a figure is two skeleton nodes, the shadow and the
    // picture. The word's pair must come before the letter's.
    EXPECT_EQ(listed, (std::vector<std::string>{word, word, letter, letter}));
    EXPECT_EQ(play->wordLabel->string(), c.file);
}

// Besides the first and last pair, the rows pick out exceptions: LetterR has its own rest x and
// start height, LetterT a smaller letter, the mirrored animals their own scale, and Dog, Drum,
// Juice and Watermelon a faster time scale. Umbrella's negative y is its reference height of -90.
INSTANTIATE_TEST_SUITE_P(
    Pairs, PairBuild,
    ::testing::Values(
        PairCase{"FirstPair", 1, 1, "Airplane", 389.945f, 123.333f, 1, 1, 0.7f, 133.125f, 110.0f,
                 1},
        PairCase{"LastPair", 26, 4, "Zither", 381.625f, 57.917f, 1, 1, 0.7f, 133.125f, 110.0f, 1},
        PairCase{"LetterR", 18, 2, "Rope", 317.836f, 57.5f, 1, 1, 0.7f, 55.469f, 118.333f, 1},
        PairCase{"LetterT", 20, 1, "Telephone", 377.742f, 77.5f, 1, 1, 0.7f, 133.125f, 110.0f,
                 0.7f},
        PairCase{"Cat", 3, 3, "Cat", 407.695f, 86.667f, -1.15f, 1.15f, 0.7f, 133.125f, 110.0f, 1},
        PairCase{"Hippo", 8, 3, "Hippo", 428.219f, 97.5f, -0.9f, 0.9f, 0.7f, 133.125f, 110.0f, 1},
        PairCase{"Narwhal", 14, 1, "Narwhal", 393.828f, 70.0f, -1.1f, 1.1f, 0.7f, 133.125f, 110.0f,
                 1},
        PairCase{"Weasel", 23, 2, "Weasel", 399.375f, 62.5f, -0.6f, 0.6f, 0.7f, 133.125f, 110.0f,
                 1},
        PairCase{"Dog", 4, 3, "Dog", 429.328f, 79.167f, 1, 1, 0.8f, 133.125f, 110.0f, 1},
        PairCase{"Drum", 4, 4, "Drum", 412.133f, 97.917f, 1, 1, 0.9f, 133.125f, 110.0f, 1},
        PairCase{"Juice", 10, 2, "Juice", 386.617f, 89.167f, 1, 1, 0.8f, 133.125f, 110.0f, 1},
        PairCase{"Watermelon", 23, 1, "Watermelon", 404.922f, 74.167f, 1, 1, 0.9f, 133.125f, 110.0f,
                 1},
        PairCase{"JellyFish", 10, 4, "Jelly fish", 377.188f, 21.25f, 1, 1, 0.7f, 133.125f, 110.0f,
                 1},
        PairCase{"AlarmClock", 1, 4, "Alarm-Clock", 383.844f, 54.167f, 1, 1, 0.7f, 133.125f, 110.0f,
                 1},
        PairCase{"UTurn", 21, 4, "U-Turn", 405.477f, 83.333f, 1, 1, 0.7f, 133.125f, 110.0f, 1},
        PairCase{"Umbrella", 21, 1, "Umbrella", 394.938f, -37.5f, 1, 1, 0.7f, 133.125f, 110.0f, 1}),
    [](const auto& p) { return std::string(p.param.name); });

// Each child's class and file, in drawing order.
std::vector<std::string> drawingOrder(const PlayArea* play) {
    // Each entry reads like "Sprite:back.png@0": class, file and z order. A node that shows no
    // file has just its class and z order.
    std::vector<std::string> order;
    for (const auto& child : play->children()) {
        std::string file = child->shownFile();
        order.push_back(std::string(child->className()) + (file.empty() ? "" : ":" + file) + "@" +
                        std::to_string(child->localZOrder()));
    }
    return order;
}

TEST(PlayAreaBuild, DrawsInTheListedOrder) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 2, 3);
    ASSERT_NE(play, nullptr);
    // The list covers the nodes known by class and file: 2 at the start, 10 decorations, 6 panel
    // pieces and 26 letters, 44 in all.
    std::vector<std::string> expected{"GoogleAnalytics@0", "Sprite:iphnbackground_2_3.png@0"};
    for (int k = 0; k < 10; ++k) expected.push_back("Sprite:anim_2_3.png@0");
    for (const char* f : {"back.png", "next.png", "main_panel.png", "sub_panel.png", "panelNext.png", "panelprev.png"})
        expected.push_back(std::string("Sprite:") + f + "@0");
    for (int l = 1; l <= 26; ++l) expected.push_back("Sprite:letter_" + std::to_string(l) + ".png@0");
    const std::vector<std::string> order = drawingOrder(play);
    // Eight more nodes follow the listed ones. The count must be asserted, since a shorter child
    // list would send the iterators and indexes below out of range.
    ASSERT_EQ(order.size(), expected.size() + 8);
    EXPECT_EQ(std::vector<std::string>(order.begin(), order.begin() + expected.size()), expected);

    // Captions, then the four skeletons (shadow beneath picture), bursts, home button.
    const auto& kids = play->children();
    // From here on nodes are compared by pointer, because class and file alone could not tell a
    // shadow from its picture.
    const size_t n = expected.size();
    EXPECT_EQ(kids[n].get(), play->captionLabel);
    EXPECT_EQ(kids[n + 1].get(), play->wordLabel);
    EXPECT_EQ(kids[n + 2].get(), play->wordShadow);
    EXPECT_EQ(kids[n + 3].get(), play->wordSkeleton);
    EXPECT_EQ(kids[n + 4].get(), play->letterShadow);
    EXPECT_EQ(kids[n + 5].get(), play->letterSkeleton);
    EXPECT_EQ(kids[n + 6].get(), static_cast<engine::Node*>(particleplay));
    // The bursts sit above the z order 0 nodes, and the home button's 10000 keeps it above the
    // bursts.
    EXPECT_EQ(kids[n + 6]->localZOrder(), 1000);
    EXPECT_EQ(kids[n + 7].get(), play->homeButton);
    EXPECT_EQ(play->homeButton->localZOrder(), 10000);
    EXPECT_EQ(std::string(play->captionLabel->string()), "B for Bee");
}

TEST(PlayAreaBuild, PlacesAndScalesTheFixedNodes) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 2, 3);
    ASSERT_NE(play, nullptr);
    // These are the sizes of one reference unit on each axis. They differ, so a node scaled by sx
    // on both axes keeps its shape, while one using sx and sy is stretched.
    const float sx = DesignScaleX(1), sy = DesignScaleY(1);
    // The height is measured down from the top of the 320 high area: 65 reference units are about
    // 27.1, which puts the button at about 292.9.
    EXPECT_EQ(play->homeButton->position(), (engine::Vec2{DesignScaleX(60), 320 - DesignScaleY(65)}));
    EXPECT_FLOAT_EQ(play->homeButton->scaleY(), 0.8f * sx);
    EXPECT_EQ(play->background->position(), (engine::Vec2{284, 160}));
    EXPECT_FLOAT_EQ(play->background->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(play->mainPanel->scaleX(), 1.2f * sx);
    EXPECT_FLOAT_EQ(play->mainPanel->scaleY(), sy);
    EXPECT_EQ(play->nextWordArrow->position(), designPoint(991, 173));
    EXPECT_EQ(play->groupNextArrow->position(), designPoint(989, 66));
    EXPECT_EQ(play->animCount, 10);
    for (int k = 1; k <= 10; ++k) {
        const engine::Vec2 p = play->animSprites[k]->position();
        // The lowest x, 1200, lies beyond the 1024 wide reference area, so the decorations wait
        // off the right side until a recipe moves them. The upper limits are exclusive.
        EXPECT_GE(p.x, DesignScaleX(1200));
        EXPECT_LT(p.x, DesignScaleX(1800));
        EXPECT_GE(p.y, DesignScaleY(100));
        EXPECT_LT(p.y, DesignScaleY(780));
        EXPECT_FLOAT_EQ(play->animSprites[k]->scaleY(), sy);
    }
    // The caption is checked after 1.6 s so that its final scale and place are seen, not a step on
    // the way.
    h.advance(1.6);
    EXPECT_FLOAT_EQ(play->captionLabel->scaleX(), 1.2f * pellowin::halfSum());
    EXPECT_EQ(play->captionLabel->position(), designPoint(512, 710));
}

// --- the strip --------------------------------------------------------------------

struct StripCase {
    const char* name;
    int letter;
    int group;
    int first, last;       // letters of the group
    float lastDelay;       // when the group's last letter starts to grow
};
void PrintTo(const StripCase& c, std::ostream* os) { *os << c.name; }

class StripPopIn : public ::testing::TestWithParam<StripCase> {};

// The clock stops twice: just before the last letter starts, when it must still have no size, and
// again once the whole group has grown.
TEST_P(StripPopIn, PopsTheGroupInOneByOne) {
    const StripCase& c = GetParam();
    Harness h(playOptions());
    // With all flags at zero no group counts as shown yet, which is what makes the letters pop in.
    PlayArea* play = openPlay(h, c.letter, 1, {0, 0, 0, 0, 0});
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->letterGroup, c.group);
    const float rest = 0.9f * pellowin::halfSum();
    h.advance(c.lastDelay - 0.05);
    EXPECT_FLOAT_EQ(play->letterSprites[c.last]->scaleX(), 0.0f) << "the last letter waits its turn";
    // This lands 0.35 s after the last letter's start, by which time its growth must be finished.
    h.advance(0.4);
    for (int l = 1; l <= 26; ++l) {
        const bool shown = l >= c.first && l <= c.last;
        EXPECT_FLOAT_EQ(play->letterSprites[l]->scaleX(), shown ? rest : 0.0f) << "letter " << l;
        if (shown) {
            // Letters repeat the same eight places in each group: letter 9 gives slot 0, and
            // letter 26 gives 25 % 8 = 1, so it stands at x 248.
            const int slot = (l - 1) % 8;
            const float xs[] = {128, 248, 358, 468, 568, 668, 768, 868};
            EXPECT_EQ(play->letterSprites[l]->position(), designPoint(xs[slot], 67));
        }
    }
    // Opening the scene must leave the flag set for its own group and for no other.
    for (int g = 1; g <= 4; ++g) EXPECT_EQ(ManageEffect[g], g == c.group ? 1 : 0);
}

// The delay does not follow from the group's size: groups 1 to 3 have eight letters each but
// different delays, so each value is written out.
INSTANTIATE_TEST_SUITE_P(Groups, StripPopIn,
                         ::testing::Values(StripCase{"Group1", 3, 1, 1, 8, 0.40f},
                                           StripCase{"Group2", 9, 2, 9, 16, 0.80f},
                                           StripCase{"Group3", 20, 3, 17, 24, 0.24f},
                                           StripCase{"Group4", 26, 4, 25, 26, 0.5f}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(PlayAreaStrip, ShownGroupAppearsAtOnceAndOthersAreCleared) {
    Harness h(playOptions());
    // All four groups are marked as shown beforehand, so this covers both the missing pop-in and
    // the clearing of the other three flags.
    PlayArea* play = openPlay(h, 12, 2, {0, 1, 1, 1, 1});
    ASSERT_NE(play, nullptr);
    const float rest = 0.9f * pellowin::halfSum();
    // No time has passed since opening, so full size here means the letters did not grow into
    // place.
    for (int l = 9; l <= 16; ++l) EXPECT_FLOAT_EQ(play->letterSprites[l]->scaleX(), rest);
    EXPECT_EQ(play->letterSprites[9]->numberOfRunningActions(), 0);
    // Index 0 is skipped because groups are numbered from 1.
    EXPECT_EQ((std::vector<int>(ManageEffect + 1, ManageEffect + 5)), (std::vector<int>{0, 1, 0, 0}));
    // The current letter rocks for ever.
    EXPECT_EQ(play->letterSprites[12]->numberOfRunningActions(), 1);
    h.advance(0.3);
    EXPECT_NEAR(play->letterSprites[12]->rotation(), -5.0f, 0.01f);
}

TEST(PlayAreaStrip, PagesFromGroupThreeToFourAndBack) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 17, 1, {0, 0, 0, 1, 0});
    ASSERT_NE(play, nullptr);
    const float rest = 0.9f * pellowin::halfSum();
    // The scene takes no touches during its first two seconds, so an earlier tap on the arrow
    // would be lost.
    h.advance(2.1);
    EXPECT_EQ(play->groupNextArrow->opacity(), 255);
    tapNode(h, play->groupNextArrow);
    EXPECT_EQ(play->letterGroup, 4);
    h.advance(1.0);
    for (int l = 17; l <= 24; ++l) EXPECT_FLOAT_EQ(play->letterSprites[l]->scaleX(), 0.0f) << l;
    EXPECT_FLOAT_EQ(play->letterSprites[25]->scaleX(), rest);
    EXPECT_FLOAT_EQ(play->letterSprites[26]->scaleX(), rest);
    // Letter 26 is second in its group and takes the second place, although the group has just two
    // letters.
    EXPECT_EQ(play->letterSprites[26]->position(), designPoint(248, 67));
    // Group 4 is the last, so the next arrow must be dimmed there.
    EXPECT_EQ(play->groupNextArrow->opacity(), 50);
    EXPECT_EQ(logsStartingWith(h, "tap=").back(), "tap=4");
    EXPECT_FALSE(play->isTouchEnabled()) << "paging closes touch for 1.5 s";
    // Together with the second before it this makes 1.6 s, just past the lock. The previous arrow
    // could not be tapped earlier.
    h.advance(0.6);
    EXPECT_TRUE(play->isTouchEnabled());
    tapNode(h, play->groupPrevArrow);
    EXPECT_EQ(play->letterGroup, 3);
    h.advance(1.0);
    for (int l = 17; l <= 24; ++l) EXPECT_FLOAT_EQ(play->letterSprites[l]->scaleX(), rest) << l;
    EXPECT_FLOAT_EQ(play->letterSprites[25]->scaleX(), 0.0f);
    EXPECT_FLOAT_EQ(play->letterSprites[26]->scaleX(), 0.0f);
}

TEST(PlayAreaStrip, DimmedGroupArrowDoesNotPage) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 2, 1, {0, 1, 0, 0, 0});
    ASSERT_NE(play, nullptr);
    // Touch must be open before the tap; otherwise the closed scene, and not the dimmed arrow,
    // would explain why nothing happens.
    h.advance(2.1);
    EXPECT_EQ(play->groupPrevArrow->opacity(), 50);
    tapNode(h, play->groupPrevArrow);
    EXPECT_EQ(play->letterGroup, 1);
    // Paging closes touch for 1.5 s, so touch still being open shows that no paging was started.
    EXPECT_TRUE(play->isTouchEnabled());
}

}  // namespace
