// LevelScreenBuild_test.cpp — what the letter map builds and starts: its node tree,
// the opening pan, the swaying trees, the clouds' crossing times, the music and the
// host calls.
#include <set>
#include <string>

#include "LevelMapFixture.h"
#include "engine/render/Menu.h"
#include "game/LevelScreenContent.h"
#include "game/ParticleSetup.h"
#include "game/common/Globals.h"

namespace pellowin::test {
namespace {

std::string fileOf(const engine::Node& node) { return node.shownFile(); }

TEST_F(LevelMapTest, MapLayerHoldsBackgroundsTreesLettersCloudsInDrawingOrder) {
    openMap();
    // The child order is the drawing order: 2 backgrounds, 15 trees, 26 letters and 6 clouds, so
    // letters cover trees and clouds pass over everything.
    std::vector<std::string> expected = {"ls_bg_i5_2.png", "ls_bg_i5_1.png"};
    for (int i = 1; i <= 15; ++i) expected.push_back("ls_Tree" + std::to_string(i) + ".png");
    for (int n = 1; n <= 26; ++n) expected.push_back("ls_Alphabet_" + std::to_string(n) + ".png");
    for (int j = 1; j <= 6; ++j) expected.push_back("img_Cloud.png");
    std::vector<std::string> files;
    for (const auto& child : map->mapLayer->children()) files.push_back(fileOf(*child));
    EXPECT_EQ(files, expected);
}

TEST_F(LevelMapTest, ScreenLayerHoldsAnalyticsMapHomeMenuAndBurstLayerAtTheirZ) {
    openMap();
    std::vector<std::pair<std::string, int>> layers;
    for (const auto& child : map->children()) layers.emplace_back(child->className(), child->localZOrder());
    const std::vector<std::pair<std::string, int>> expected = {
        {"GoogleAnalytics", 0}, {"ColorLayer", 0}, {"Menu", 10}, {"ParticleSetup", 800}};
    EXPECT_EQ(layers, expected);
    // The global part_ls must point to the layer of this very map. The cast to the base class lets
    // the two pointers be compared.
    EXPECT_EQ(static_cast<engine::Node*>(part_ls), map->children().back().get());
}

TEST_F(LevelMapTest, BackgroundsKeepNativeSizeEveryOtherMapSpriteHasTheDesignPair) {
    openMap();
    for (const auto& child : map->mapLayer->children()) {
        // Backgrounds are told apart by their file prefix. All other sprites carry separate x and
        // y factors.
        const bool background = fileOf(*child).rfind("ls_bg_", 0) == 0;
        SCOPED_TRACE(fileOf(*child));
        EXPECT_FLOAT_EQ(child->scaleX(), background ? 1.0f : DesignScaleX(1));
        EXPECT_FLOAT_EQ(child->scaleY(), background ? 1.0f : DesignScaleY(1));
    }
    EXPECT_FLOAT_EQ(map->homeItem->scale(), halfSum());
    EXPECT_EQ(map->homeMenu->position(), designPoint(70, 710));
}

TEST_F(LevelMapTest, ContentStandsWhereTheTablesPutIt) {
    openMap();
    for (int n = 1; n <= 26; ++n) {
        // The sprite arrays count from 1 like the file names, the tables from 0.
        const engine::Vec2 authored = levelmap::kLetterPoints[n - 1];
        EXPECT_EQ(map->letterSprites[n]->position(), designPoint(authored.x, authored.y)) << "letter " << n;
    }
    for (int i = 1; i <= 15; ++i) {
        const engine::Vec2 authored = levelmap::kTreePoints[i - 1];
        EXPECT_EQ(map->treePoints[i], designPoint(authored.x, authored.y)) << "tree " << i;
        // A tree stands 100 reference units below its table point and is anchored at the middle of
        // its foot, so a rotation moves the crown and leaves the foot in place.
        EXPECT_EQ(map->treeSprites[i]->position(), map->treePoints[i] - engine::Vec2(0, DesignScaleY(100)));
        EXPECT_EQ(map->treeSprites[i]->anchorPoint(), engine::Vec2(0.5f, 0.0f));
    }
    for (int j = 1; j <= 6; ++j) {
        EXPECT_EQ(map->cloudSprites[j]->position(), map->cloudPoints[j]) << "cloud " << j;
        EXPECT_EQ(map->cloudSprites[j]->color(), (engine::Color3B{235, 200, 180}));
    }
}

// A moment of the pan, in seconds since the map started running, and the map's height at that
// moment.
struct PanCase {
    double at;
    float referenceY;   // mapLayer's y in reference units
};
void PrintTo(const PanCase& c, std::ostream* os) { *os << "at_" << c.at << "s"; }

class OpeningPan : public LevelMapTest, public testing::WithParamInterface<PanCase> {};

TEST_P(OpeningPan, GlidesFromTheTopDownToTheBottomInSevenSeconds) {
    openMap();
    advanceTo(GetParam().at);
    // The pan is linear: y = -2300 * (1 - t / 7). At 3.5 s that is -1150, at 6 s it is -2300 / 7,
    // about -328.6, and after 7 s it stays at 0.
    EXPECT_NEAR(map->mapLayer->position().y, DesignScaleY(GetParam().referenceY), 1e-3);
    EXPECT_EQ(map->mapLayer->position().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Table, OpeningPan,
                         testing::Values(PanCase{0.0, -2300}, PanCase{3.5, -1150}, PanCase{6.0, -2300.0f / 7},
                                         PanCase{8.0, 0}));

TEST_F(LevelMapTest, OpeningPanEndsExactlyAtTheOriginAtSevenSeconds) {
    openMap();
    // One frame before the end the map must still be below its goal, so the pan does not finish
    // early.
    advanceTo(7.0 - 1.0 / 60);
    EXPECT_LT(map->mapLayer->position().y, 0.0f);
    advanceTo(7.0);
    EXPECT_EQ(map->mapLayer->position(), engine::Vec2(0, 0));
}

// Tree i rests 1 + 0.4 i s, sways 2 s, stretches 0.7 s: half way through its first
// sway it leans 2.5 degrees anticlockwise, and again one whole cycle later.
class TreeCycle : public LevelMapTest, public testing::WithParamInterface<int> {};

TEST_P(TreeCycle, LastsItsRestPlusTwoPointSevenSeconds) {
    const int i = GetParam();
    openMap();
    const double rest = 1 + 0.4 * i;
    // The 2.7 s are the sway of 2 s and the stretch of 0.7 s. Tree 1 rests 1.4 s, so its cycle is
    // 4.1 s; tree 15 rests 7 s, which makes 9.7 s.
    const double cycle = rest + 2.7;
    advanceTo(rest - 0.1);
    EXPECT_FLOAT_EQ(map->treeSprites[i]->rotation(), 0.0f);
    advanceTo(rest + 0.5);
    EXPECT_NEAR(map->treeSprites[i]->rotation(), -2.5f, 1e-3);
    // 0.1 s before the end the sway is over and the stretch is still running, so the tree is
    // upright but taller than normal.
    advanceTo(cycle - 0.1);
    EXPECT_NEAR(map->treeSprites[i]->rotation(), 0.0f, 1e-3);
    EXPECT_GT(map->treeSprites[i]->scaleY(), DesignScaleY(1)) << "stretching at the end of the cycle";
    // For tree 1 this is 4.1 + 1.4 + 0.5 = 6.0 s. The lean matches again only if the rest is
    // repeated in the second cycle.
    advanceTo(cycle + rest + 0.5);
    EXPECT_NEAR(map->treeSprites[i]->rotation(), -2.5f, 1e-3);
}

// The first, the middle and the last tree, with rests of 1.4, 4.2 and 7 s.
INSTANTIATE_TEST_SUITE_P(Table, TreeCycle, testing::Values(1, 8, 15));

// The seconds between the first two returns of each cloud to its start point, and
// between the next two: both are the cloud's crossing time.
struct CloudPasses {
    // Indexed by cloud number from 1 to 6, with slot 0 unused. A time of 0 means that the return
    // has not been seen yet.
    double firstReturn[7] = {};
    double secondReturn[7] = {};
};

CloudPasses watchClouds(LevelScreen& map, Harness& h, double startedAt) {
    CloudPasses passes;
    float lastX[7];
    for (int j = 1; j <= 6; ++j) lastX[j] = map.cloudSprites[j]->position().x;
    // 95 s is enough for two returns of the slowest cloud: cloud 6 waits 3 + 1.2 * 6 = 10.2 s, and
    // two crossings of at most 40 s make 90.2 s.
    while (h.time() - startedAt < 95.0) {
        h.frames(1);
        for (int j = 1; j <= 6; ++j) {
            const float x = map.cloudSprites[j]->position().x;
            // Clouds drift to the left, so a move to the right by more than one point is the jump
            // back to the start.
            if (x > lastX[j] + 1.0f) {
                // Picks the first slot until it is filled, then the second. Further returns of a
                // fast cloud find both filled and change nothing.
                double& slot = passes.firstReturn[j] == 0 ? passes.firstReturn[j] : passes.secondReturn[j];
                if (slot == 0) slot = h.time() - startedAt;
            }
            lastX[j] = x;
        }
    }
    return passes;
}

TEST_F(LevelMapTest, EachCloudKeepsOneCrossingTimeAndANewVisitDrawsNewOnes) {
    openMap();
    const CloudPasses first = watchClouds(*map, h, start);
    std::set<long> firstTimes;
    for (int j = 1; j <= 6; ++j) {
        SCOPED_TRACE("cloud " + std::to_string(j));
        // Takes off the cloud's wait before its first crossing, which is 4.2 s for cloud 1 and
        // 10.2 s for cloud 6.
        const double crossing = first.firstReturn[j] - (3 + 1.2 * j);
        // A crossing lasts from 22 to 40 s. Returns are noticed frame by frame, so one frame of
        // 1/60 s is allowed at either end.
        EXPECT_GE(crossing, 22.0 - 1.0 / 60);
        EXPECT_LT(crossing, 40.0 + 1.0 / 60);
        EXPECT_NEAR(first.secondReturn[j] - first.firstReturn[j], crossing, 1.5 / 60);
        // Whole frames compare exactly, which raw seconds would not.
        firstTimes.insert(std::lround(crossing * 60));
    }
    openMap();
    const CloudPasses second = watchClouds(*map, h, start);
    std::set<long> secondTimes;
    for (int j = 1; j <= 6; ++j) secondTimes.insert(std::lround((second.firstReturn[j] - (3 + 1.2 * j)) * 60));
    // The times are drawn by chance, so the test asks for a different set, not for six different
    // values.
    EXPECT_NE(firstTimes, secondTimes);
}

struct MusicCase {
    int32_t switchValue;
    double volume;
};
void PrintTo(const MusicCase& c, std::ostream* os) { *os << "music_switch_" << c.switchValue; }

class MapMusic : public LevelMapTest, public testing::WithParamInterface<MusicCase> {};

TEST_P(MapMusic, StartsLoopingAndTakesItsVolumeFromTheMusicSwitch) {
    // Set before openMap(), because the volume is taken from the switch while the map is built.
    sound_flag_bg = GetParam().switchValue;
    openMap();
    const auto audio = h.events("audio");
    // audio[0] and audio[1] are read below; later sounds may follow them.
    ASSERT_GE(audio.size(), 2u);
    EXPECT_EQ(audio[0]["op"], "music");
    EXPECT_EQ(audio[0]["file"], "LEVEL SCREEN.mp3");
    EXPECT_EQ(audio[0]["loop"], true);
    // The music starts first and gets its volume next. With the switch at 0 it still plays, at
    // volume 0.
    EXPECT_EQ(audio[1]["op"], "music-volume");
    EXPECT_DOUBLE_EQ(audio[1]["volume"].get<double>(), GetParam().volume);
}

INSTANTIATE_TEST_SUITE_P(Table, MapMusic, testing::Values(MusicCase{1, 1.0}, MusicCase{0, 0.0}));

std::vector<std::string> methodsOf(const std::vector<nlohmann::ordered_json>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls) out.push_back(c["method"]);
    return out;
}

TEST_F(LevelMapTest, CallsTheHostAtBuildAndAtOnePointFiveSecondsInOrder) {
    openMap();
    EXPECT_EQ(methodsOf(h.events("host")), std::vector<std::string>{"mainScreenFalse"});
    // One frame before 1.5 s the two later calls must not have gone out yet.
    advanceTo(1.5 - 1.0 / 60);
    EXPECT_EQ(h.events("host").size(), 1u);
    advanceTo(1.5);
    const auto calls = h.events("host");
    EXPECT_EQ(methodsOf(calls), (std::vector<std::string>{"mainScreenFalse", "showMore", "showInterstitialAd"}));
    EXPECT_NEAR(sinceOf(calls[1]), 1.5, kTraceTime);
    // Both calls come from the same frame, in the order checked above.
    EXPECT_EQ(calls[1]["frame"], calls[2]["frame"]);
    advanceTo(10);
    EXPECT_EQ(h.events("host").size(), 3u) << "nothing more while the map is browsed";
}

}  // namespace
}  // namespace pellowin::test
