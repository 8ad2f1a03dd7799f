// BgAnimation: which decorations move per recipe, where they spawn, their pictures,
// and that an endless cycle keeps the draws made when the scene was built.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "PlayScene.h"
#include "engine/render/Sprite.h"
#include "game/common/DesignScale.h"

using namespace pellowin::test;

namespace {

// A sprite's state is copied by value, so a snapshot stays valid after the scene moves on.
// Equality is exact, with no tolerance: a sprite that nothing touches keeps identical floats, and
// the smallest movement counts as a change.
struct Look {
    engine::Vec2 position;
    float rotation;
    float scale;
    bool visible;
    bool operator==(const Look& o) const {
        return position == o.position && rotation == o.rotation && scale == o.scale && visible == o.visible;
    }
};

// animSprites is numbered from 1 but the returned vector from 0, so sprite k is found at index k -
// 1.
std::vector<Look> looks(const PlayArea* play) {
    std::vector<Look> all;
    for (int k = 1; k <= 10; ++k) {
        const engine::Sprite* s = play->animSprites[k];
        all.push_back({s->position(), s->rotation(), s->scaleX(), s->isVisible()});
    }
    return all;
}

struct MovingCase {
    const char* name;
    int letter, word;
    std::vector<int> moving;   // sprite numbers that change
    int visibleCount;          // sprites shown at the end
};
// GoogleTest calls this to name the case in a failure report; without it a struct is printed as
// raw bytes.
void PrintTo(const MovingCase& c, std::ostream* os) { *os << c.name; }

class WhichSpritesMove : public ::testing::TestWithParam<MovingCase> {};

// The snapshot taken at opening is compared with one taken 12 s later. Only the two ends are
// looked at, so a sprite that came back to exactly its first state would count as still.
TEST_P(WhichSpritesMove, OnlyTheRecipesSpritesChange) {
    const MovingCase& c = GetParam();
    Harness h(playOptions());
    PlayArea* play = openPlay(h, c.letter, c.word);
    const std::vector<Look> before = looks(play);
    h.advance(12.0);
    const std::vector<Look> after = looks(play);
    std::vector<int> moving;
    int visible = 0;
    for (int k = 1; k <= 10; ++k) {
        // Sprite numbers go into the list in rising order, so the expected lists must be sorted
        // for the vector comparison to hold.
        if (!(before[k - 1] == after[k - 1])) moving.push_back(k);
        visible += after[k - 1].visible ? 1 : 0;
    }
    EXPECT_EQ(moving, c.moving);
    EXPECT_EQ(visible, c.visibleCount);
}

// An empty list with 10 visible means a still scene with every decoration shown. The last two rows
// expect 1 visible, so sprites 2 to 10 must be hidden there and must also stay unchanged.
INSTANTIATE_TEST_SUITE_P(
    Recipes, WhichSpritesMove,
    ::testing::Values(MovingCase{"Recipe0", 6, 2, {}, 10},
                      MovingCase{"Recipe2", 3, 4, {1, 2, 3, 4, 5}, 10},
                      MovingCase{"Recipe15", 3, 1, {1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
                      MovingCase{"Recipe16", 2, 4, {1}, 1}, MovingCase{"Recipe17", 4, 1, {1}, 1}),
    [](const auto& row) { return std::string(row.param.name); });

struct TurnCase {
    const char* name;
    int letter, word;
    float degreesPerSecond;
};
void PrintTo(const TurnCase& c, std::ostream* os) { *os << c.name; }

class TurningCentre : public ::testing::TestWithParam<TurnCase> {};

// The turn is measured as a difference between 3 s and 5 s, so the starting angle does not matter.
// At 10 degrees a second the two seconds give 20 degrees, or -20 for the opposite direction.
TEST_P(TurningCentre, TurnsTenDegreesASecondAtTheCentre) {
    const TurnCase& c = GetParam();
    Harness h(playOptions());
    PlayArea* play = openPlay(h, c.letter, c.word);
    h.advance(3.0);
    const float before = play->animSprites[1]->rotation();
    h.advance(2.0);
    // The half degree of tolerance absorbs frame rounding: one frame at 60 per second turns the
    // sprite by about 0.17 degrees.
    EXPECT_NEAR(play->animSprites[1]->rotation() - before, 2 * c.degreesPerSecond, 0.5f);
    EXPECT_EQ(play->animSprites[1]->position(), pellowin::designPoint(512, 384));
    EXPECT_FLOAT_EQ(play->animSprites[1]->scaleX(), 1.3f * pellowin::halfSum());
}

INSTANTIATE_TEST_SUITE_P(Recipes, TurningCentre,
                         ::testing::Values(TurnCase{"Recipe16Clockwise", 2, 4, 10},
                                           TurnCase{"Recipe17Anticlockwise", 4, 1, -10}),
                         [](const auto& row) { return std::string(row.param.name); });

// Each sprite's position in the first frame it left its build position.
std::vector<engine::Vec2> firstSpawns(Harness& h, PlayArea* play, double seconds) {
    // A sprite that does not move within the time keeps the default Vec2 in spawn, so callers must
    // allow enough seconds for all ten to start.
    std::vector<engine::Vec2> start, spawn(10);
    std::vector<bool> seen(10, false);
    for (const Look& l : looks(play)) start.push_back(l.position);
    // The clock goes one frame at a time because a longer advance would step past the moment of
    // the jump. At 60 frames a second, 9.5 s makes 570 steps.
    for (int f = 0; f < static_cast<int>(seconds * 60); ++f) {
        h.frames(1);
        for (int k = 0; k < 10; ++k) {
            // Once a sprite has been seen to move it is skipped, so later motion and later cycles
            // cannot overwrite its first spawn. The position is read after the frame has run and
            // may already include that frame's motion.
            if (seen[k] || play->animSprites[k + 1]->position() == start[k]) continue;
            seen[k] = true;
            spawn[k] = play->animSprites[k + 1]->position();
        }
    }
    return spawn;
}

// The limits are scaled to the design area before the comparison, x and y separately, because the
// two axes have different factors.
struct SpawnCase {
    const char* name;
    int letter, word;
    float xMin, xMax, yMin, yMax;   // reference units
    bool randomTilt;
};
void PrintTo(const SpawnCase& c, std::ostream* os) { *os << c.name; }

class SpawnRange : public ::testing::TestWithParam<SpawnCase> {};

TEST_P(SpawnRange, SpawnsWithinTheRecipesRange) {
    const SpawnCase& c = GetParam();
    // A fixed seed makes the random draws repeatable, so a failure shows the same positions on
    // each run.
    Harness h(playOptions(7));
    PlayArea* play = openPlay(h, c.letter, c.word);
    const std::vector<engine::Vec2> spawns = firstSpawns(h, play, 9.5);
    const float slack = 2.0f;   // at most one frame of motion
    for (int k = 0; k < 10; ++k) {
        EXPECT_GE(spawns[k].x, DesignScaleX(c.xMin) - slack) << "sprite " << k + 1;
        EXPECT_LE(spawns[k].x, DesignScaleX(c.xMax) + slack) << "sprite " << k + 1;
        EXPECT_GE(spawns[k].y, DesignScaleY(c.yMin) - slack) << "sprite " << k + 1;
        EXPECT_LE(spawns[k].y, DesignScaleY(c.yMax) + slack) << "sprite " << k + 1;
        if (c.randomTilt) {
            // The rotation is read at the end of the 9.5 s, not at the spawn. That works as long
            // as falling leaves the tilt alone, which FallingCyclesKeepTheirSpawnAndTilt checks
            // for recipe 3.
            EXPECT_GE(play->animSprites[k + 1]->rotation(), 20.0f);
            EXPECT_LE(play->animSprites[k + 1]->rotation(), 350.0f);
        }
    }
}

// Recipe10 is the row whose y range starts below zero, at -90, so a sprite may appear under the
// bottom edge. The range check alone would also pass if none did, hence the separate diagonal
// test.
INSTANTIATE_TEST_SUITE_P(Recipes, SpawnRange,
                         ::testing::Values(SpawnCase{"Recipe3", 1, 2, 100, 1050, 900, 1000, true},
                                           SpawnCase{"Recipe4", 25, 2, 10, 1050, 900, 1000, true},
                                           SpawnCase{"Recipe5", 1, 4, 10, 1000, 900, 1000, false},
                                           SpawnCase{"Recipe6", 18, 4, 10, 1050, 900, 1000, true},
                                           SpawnCase{"Recipe10", 3, 2, 100, 1050, -90, 1000, false},
                                           SpawnCase{"Recipe12", 2, 2, 10, 1000, 100, 700, false}),
                         [](const auto& row) { return std::string(row.param.name); });

// This uses the pair of the Recipe10 row. Ten draws from one seed might all land above zero, so
// four seeds are summed, giving 40 spawns of which at least one must be below.
TEST(PlayAreaBackground, DiagonalRecipeCanSpawnBelowTheBottomEdge) {
    int below = 0;
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        Harness h(playOptions(seed));
        PlayArea* play = openPlay(h, 3, 2);
        // A sprite that had not started yet would have to have a negative y to be counted, so
        // unfinished entries left at zero do not help the test pass.
        for (const engine::Vec2& p : firstSpawns(h, play, 9.2)) below += p.y < 0 ? 1 : 0;
    }
    EXPECT_GT(below, 0);
}

struct PictureCase {
    const char* name;
    int letter, word;
    std::vector<std::string> files;
};
void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class RecipePictures : public ::testing::TestWithParam<PictureCase> {};

// The pictures are read straight after opening, without advancing the clock, so they must already
// be set by the build.
TEST_P(RecipePictures, ReplaceTheWordsOwnPicture) {
    const PictureCase& c = GetParam();
    Harness h(playOptions());
    PlayArea* play = openPlay(h, c.letter, c.word);
    std::vector<std::string> files;
    for (int k = 1; k <= 10; ++k) files.push_back(play->animSprites[k]->shownFile());
    EXPECT_EQ(files, c.files);
}

// The names carry letter 1 and word 4 whatever the pair, so the row for letter 26, word 2 checks
// that it borrows another word's ten pictures.
std::vector<std::string> sharedPictures() {
    std::vector<std::string> files;
    for (int k = 1; k <= 10; ++k) files.push_back("anim_1_4_" + std::to_string(k) + ".png");
    return files;
}

// The order is not a plain repeat of 1, 2, 3, 2: sprite 7 shows picture 1 where a repeat would
// give 3, and sprite 9 shows 3 where it would give 1.
std::vector<std::string> threePictures() {
    std::vector<std::string> files;
    for (int n : {1, 2, 3, 2, 1, 2, 1, 2, 3, 2}) files.push_back("anim_18_4_" + std::to_string(n) + ".png");
    return files;
}

// The last row is the contrast: all ten sprites share the word's own single picture.
INSTANTIATE_TEST_SUITE_P(Recipes, RecipePictures,
                         ::testing::Values(PictureCase{"Recipe5OnA4", 1, 4, sharedPictures()},
                                           PictureCase{"Recipe5OnZ2", 26, 2, sharedPictures()},
                                           PictureCase{"Recipe6OnR4", 18, 4, threePictures()},
                                           PictureCase{
                                               "Recipe1Own", 1, 1,
                                               std::vector<std::string>(10, "anim_1_1.png")}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(PlayAreaBackground, FallingCyclesKeepTheirSpawnAndTilt) {
    Harness h(playOptions(3));
    PlayArea* play = openPlay(h, 1, 2);   // recipe 3
    // Ten seconds give every sprite time to leave its build position; an earlier snapshot could
    // hold the x from before the spawn.
    h.advance(10.0);
    const std::vector<Look> early = looks(play);
    h.advance(40.0);   // every sprite is past its first 10..20 s fall
    const std::vector<Look> late = looks(play);
    for (int k = 0; k < 10; ++k) {
        // Exact equality is meant here: a new draw at the start of a later cycle would change x or
        // the tilt. The height is left out because it changes during the fall.
        EXPECT_EQ(early[k].position.x, late[k].position.x) << "sprite " << k + 1;
        EXPECT_EQ(early[k].rotation, late[k].rotation) << "sprite " << k + 1;
    }
}

TEST(PlayAreaBackground, DanglingColumnsRepeatEverySevenSeconds) {
    Harness h(playOptions());
    PlayArea* play = openPlay(h, 1, 3);   // recipe 11
    // The columns get 20 s to settle into their cycle, so that both snapshots, 7 s apart, fall at
    // the same phase.
    h.advance(20.0);
    const std::vector<Look> first = looks(play);
    h.advance(7.0);
    const std::vector<Look> second = looks(play);
    // The fraction is dropped at each step, not once at the end, and the loss adds up. With
    // 568/1024 as the factor, 80 gives 44 and each 98 adds 54, so the tenth column is at 530,
    // while rounding down once would give 533.
    int x = static_cast<int>(DesignScaleX(80));
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(first[k].position.x, static_cast<float>(x));
        EXPECT_NEAR(first[k].position.y, second[k].position.y, 0.01f) << "sprite " << k + 1;
        x = static_cast<int>(static_cast<float>(x) + DesignScaleX(98));
    }
}

// Two runs with seed 5 must agree exactly. The run with seed 6 must differ, or the test would also
// pass if the seed were ignored.
TEST(PlayAreaBackground, SameSeedSameDecorations) {
    std::vector<std::vector<Look>> runs;
    for (uint64_t seed : {5u, 5u, 6u}) {
        // Each run has its own harness, gone at the end of the pass. The stored looks are copies
        // and do not point into the closed scene.
        Harness h(playOptions(seed));
        PlayArea* play = openPlay(h, 12, 1);   // recipe 3
        h.advance(11.0);
        runs.push_back(looks(play));
    }
    EXPECT_TRUE(runs[0] == runs[1]);
    EXPECT_FALSE(runs[0] == runs[2]);
}

}  // namespace
