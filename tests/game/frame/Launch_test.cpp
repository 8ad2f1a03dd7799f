// The launch: design area, language call, skeleton-flag reset and fixed settings.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Director.h"
#include "engine/store/Settings.h"
#include "engine/store/SqliteSettings.h"
#include "game/common/Globals.h"
#include "host/LaunchSteps.h"
#include "support/Harness.h"

using pellowin::test::Harness;
using pellowin::test::HarnessOptions;

namespace {

// With launch off, a test can fill the store first and then start the launch itself with boot(),
// or call a single launch step.
HarnessOptions unlaunched() {
    HarnessOptions options;
    options.launch = false;
    return options;
}

// The keys of the store's bool writes, in order, that set a flag to false.
std::vector<std::string> flagsCleared(const Harness& h) {
    // Duplicates stay in the list, because a bare "SpineDataFlag_" may be cleared several times in
    // one walk and each pass counts.
    std::vector<std::string> keys;
    for (const auto& e : h.events("store")) {
        // rfind with position 0 is a prefix test. The type is checked before the value, so an int
        // or string write cannot slip in, and neither can a flag set to true.
        if (e.value("op", "") == "set" && e.value("type", "") == "bool" &&
            e.value("key", "").rfind("SpineDataFlag_", 0) == 0 && e["value"] == false)
            keys.push_back(e.value("key", ""));
    }
    return keys;
}

// One row of the reset table: what the store holds before the launch, and the flags the launch
// must clear, in order.
struct StoredList {
    const char* name;
    int bound;                                      // "SpineResetData" before launch; 0 = absent
    // Each number is the store key in decimal text: {1000, "a"} is stored as "1000" -> "a".
    std::vector<std::pair<int, std::string>> entries;
    std::vector<std::string> expectedCleared;
};
// googletest finds this overload through the argument's namespace and prints the row's name
// instead of its raw bytes.
void PrintTo(const StoredList& c, std::ostream* os) { *os << c.name; }

class SkeletonFlagReset : public ::testing::TestWithParam<StoredList> {};

TEST_P(SkeletonFlagReset, ClearsTheFlagsOfTheListedAtlases) {
    const StoredList& c = GetParam();
    Harness h(unlaunched());
    // Without this write the key is absent altogether, which the "empty" row needs: no bound means
    // no pass at all, while a bound of 1000 already means one.
    if (c.bound) h.store().setInt("SpineResetData", c.bound);
    for (const auto& [key, atlas] : c.entries) h.store().setString(std::to_string(key), atlas);
    h.store().flush();
    // Drops the events of the set-up, so what is examined after boot() comes from the launch.
    h.clearEvents();
    h.boot();
    EXPECT_EQ(flagsCleared(h), c.expectedCleared);
    // Whatever the bound was, the launch leaves 1000 behind, so the next recorded load starts
    // numbering its entries there again. The default of -1 would expose an absent key.
    EXPECT_EQ(h.store().getInt("SpineResetData", -1), 1000);
}

// The walk runs from 1000 up to the bound, both included: bound 1003 gives 1000, 1001, 1002 and
// 1003, so four flags. In "twoLoadsAfterALongerRun" the bound 1002 still takes in "old.atlas" but
// leaves "older.atlas" at 1003 untouched. A number without an entry reads as empty text and clears
// the bare "SpineDataFlag_", as "noLoads" shows with its single pass. The last two rows fix the
// read bound from both sides: 4096 bytes are read, 4097 are skipped.
INSTANTIATE_TEST_SUITE_P(
    Stores, SkeletonFlagReset,
    ::testing::Values(
        StoredList{"empty", 0, {}, {}}, StoredList{"noLoads", 1000, {}, {"SpineDataFlag_"}},
        StoredList{"threeLoads",
                   1003,
                   {{1000, "a"}, {1001, "b"}, {1002, "c"}, {1003, "d"}},
                   {"SpineDataFlag_a", "SpineDataFlag_b", "SpineDataFlag_c", "SpineDataFlag_d"}},
        StoredList{
            "twoLoadsAfterALongerRun",
            1002,
            {{1000, "x.atlas"}, {1001, "y.atlas"}, {1002, "old.atlas"}, {1003, "older.atlas"}},
            {"SpineDataFlag_x.atlas", "SpineDataFlag_y.atlas", "SpineDataFlag_old.atlas"}},
        // A gap the host left is walked over: its pass clears the bare flag.
        StoredList{"aGap",
                   1003,
                   {{1000, "a"}, {1002, "c"}, {1003, "d"}},
                   {"SpineDataFlag_a", "SpineDataFlag_", "SpineDataFlag_c", "SpineDataFlag_d"}},
        StoredList{"gapsAtBothEnds",
                   1004,
                   {{1001, "b"}, {1003, "d"}},
                   {"SpineDataFlag_", "SpineDataFlag_b", "SpineDataFlag_", "SpineDataFlag_d",
                    "SpineDataFlag_"}},
        // Longer than a file name, still within what the walk reads: an entry like any other.
        StoredList{
            "aThreeHundredByteEntry",
            1002,
            {{1000, "a"}, {1001, std::string(300, 'x')}, {1002, "c"}},
            {"SpineDataFlag_a", "SpineDataFlag_" + std::string(300, 'x'), "SpineDataFlag_c"}},
        StoredList{"anEntryAtTheReadBound",
                   1000,
                   {{1000, std::string(4096, 'y')}},
                   {"SpineDataFlag_" + std::string(4096, 'y')}},
        // One byte more than any run writes: skipped without a flag of its own.
        StoredList{"anEntryPastTheReadBound",
                   1002,
                   {{1000, "a"}, {1001, std::string(4097, 'z')}, {1002, "c"}},
                   {"SpineDataFlag_a", "SpineDataFlag_c"}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(Launch, AnEntryWithinTheReadBoundIsLoggedWholeAndItsFlagCleared) {
    const std::string entry(300, 'q');
    Harness h(unlaunched());
    h.store().setInt("SpineResetData", 1000);
    h.store().setString("1000", entry);
    // The flag starts out true, so the final check can pass just when the launch has written false
    // under the whole 300-byte name.
    h.store().setBool("SpineDataFlag_" + entry, true);
    h.store().flush();
    h.boot();
    const auto logs = h.logLines();
    EXPECT_NE(std::find(logs.begin(), logs.end(), entry), logs.end());
    // A default of true makes an absent or shortened key fail the check as well.
    EXPECT_FALSE(h.store().getBool("SpineDataFlag_" + entry, true));
}

TEST(Launch, SkipsAnOverlongEntryWithOneShortLine) {
    Harness h(unlaunched());
    h.store().setInt("SpineResetData", 1000);
    // 100000 bytes is far above the 4096 the walk reads, and long enough that a copy of it in the
    // log would break the 1000-byte limit checked below.
    h.store().setString("1000", std::string(100000, 'x'));
    h.store().flush();
    h.boot();
    int skipped = 0;
    for (const std::string& line : h.logLines()) {
        EXPECT_LT(line.size(), 1000u) << "the entry itself is never logged";
        // The comparison adds 1 for an exact match, so the total shows both that the line appears
        // and that it is not repeated.
        skipped += line ==
                   "Skeleton load record: entry 1000 holds 100000 bytes, more than the 4096 a run "
                   "writes; skipped";
    }
    EXPECT_EQ(skipped, 1);
}

// The host may write any bound: the walk goes over gaps up to the last entry a run
// can write, and says where it stopped.
TEST(Launch, AHugeBoundIsWalkedUpToTheLastEntryARunWrites) {
    HarnessOptions options = unlaunched();
    options.memorySettings = true;  // the walk, not the file, is under test
    Harness h(options);
    // This is the largest int. A loop counting up to it with an int would also overflow on its
    // last step, so the walk needs a stop of its own.
    h.store().setInt("SpineResetData", 2147483647);
    h.store().setString("1000", "a");
    h.store().setString("101000", "last");
    // This entry lies one past the last number the walk visits. It must not show up as the final
    // cleared flag.
    h.store().setString("101001", "beyond");
    h.store().flush();
    h.clearEvents();
    h.boot();
    const auto cleared = flagsCleared(h);
    // From 1000 to 101000, both included, there are 101000 - 1000 + 1 = 100001 passes. All but the
    // two filled entries clear the bare flag. The ASSERT also guards front() and back(), which
    // need a non-empty list.
    ASSERT_EQ(cleared.size(), 100001u);
    EXPECT_EQ(cleared.front(), "SpineDataFlag_a");
    EXPECT_EQ(cleared.back(), "SpineDataFlag_last");
    int stopped = 0;
    for (const std::string& line : h.logLines())
        stopped +=
            line ==
            "Skeleton load record: the bound 2147483647 lies past the last entry a run writes "
            "(101000); the walk stops there";
    EXPECT_EQ(stopped, 1);
}

// Every flag write is still followed by its flush, yet the walk costs one commit.
TEST(Launch, TheWalkIsOneTransaction) {
    Harness h(unlaunched());
    h.store().setInt("SpineResetData", 1999);
    for (int i = 1000; i <= 1999; ++i)
        h.store().setString(std::to_string(i), "atlas" + std::to_string(i));
    h.store().flush();
    // commitCount() is reached through the SQLite store, not the general settings interface, hence
    // the cast and the check that it worked.
    auto* sqlite = dynamic_cast<engine::SqliteSettings*>(&h.store());
    ASSERT_NE(sqlite, nullptr);
    // The set-up has commits of its own, so the test compares the counter before and after the
    // walk.
    const size_t before = sqlite->commitCount();
    h.clearEvents();
    // Calls the one step directly instead of boot(), because the launch's other settings would add
    // their own flushes and commits to the counts.
    pellowin::launch::resetSkeletonFlags();
    int flushes = 0;
    for (const auto& e : h.events("store")) flushes += e.value("op", "") == "flush";
    // 1000 to 1999 is 1000 entries, with one flag write and one flush for each. The commit count
    // below has to stay at 1 all the same, so a flush inside the walk must not commit by itself.
    EXPECT_EQ(flushes, 1000);
    EXPECT_EQ(flagsCleared(h).size(), 1000u);
    EXPECT_EQ(sqlite->commitCount() - before, 1u);
    // Reads the last entry's flag back through the store: the grouped writes must be visible once
    // the walk has returned.
    EXPECT_FALSE(sqlite->getBool("SpineDataFlag_atlas1999", true));
}

// 4294968296 is 2^32 + 1000: wrapped to 32 bits it would read as 1000 and stop the
// walk after one entry; clamped, it walks as far as any bound may.
TEST(Launch, AStoredBoundBeyondTheIntRangeIsClampedNotWrapped) {
    Harness h(unlaunched());
    h.store().setString("1000", "a");
    h.store().setString("1001", "b");
    // The entries go out before a second connection opens the same database file below.
    h.store().flush();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((h.dataDir() + "/settings.db").c_str(), &db), SQLITE_OK);
    // setInt takes an int and cannot carry this value, so the row is written with plain SQL, in
    // the table and with the type name the store uses.
    ASSERT_EQ(sqlite3_exec(db, "INSERT OR REPLACE INTO settings VALUES('SpineResetData', 'int', 4294968296)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    h.clearEvents();
    h.boot();
    const auto cleared = flagsCleared(h);
    // Guards the iterator range below, which needs at least three elements.
    ASSERT_GE(cleared.size(), 3u);
    // 1000 and 1001 hold entries and 1002 does not, so the third pass clears the bare flag. A
    // wrapped bound of 1000 would have ended after "SpineDataFlag_a".
    EXPECT_EQ(std::vector<std::string>(cleared.begin(), cleared.begin() + 3),
              (std::vector<std::string>{"SpineDataFlag_a", "SpineDataFlag_b", "SpineDataFlag_"}));
    // The same 100001 passes as for the largest int bound: the walk ends at 101000.
    EXPECT_EQ(cleared.size(), 100001u);
}

TEST(Launch, WritesTheFixedSettingsInOrderEachFlushed) {
    Harness h(unlaunched());
    // Both values differ from what the launch writes, so the checks at the end prove that it
    // overwrites them and does not merely fill in absent keys.
    h.store().setFloat("Scale_Ratio", 0.5f);
    h.store().setBool("Ad_Gravity_Bottom", false);
    h.store().flush();
    h.clearEvents();
    h.boot();
    std::vector<std::string> sequence;
    for (const auto& e : h.events("store")) {
        const std::string key = e.value("key", "");
        // This drops a flag's key but would leave its flush in the sequence. The exact comparison
        // works because no "SpineResetData" is stored here, so the walk has no pass.
        if (key.rfind("SpineDataFlag_", 0) == 0) continue;
        sequence.push_back(e.value("op", "") == "flush" ? "flush" : key);
    }
    const std::vector<std::string> expected = {
        "SpineIndex", "flush", "IsAppOpenFirsTime_Spine", "flush", "SpineResetData", "flush",
        "AdScaleRatio", "flush", "Scale_Ratio", "flush", "Ad_Gravity_Bottom", "flush"};
    EXPECT_EQ(sequence, expected);
    EXPECT_EQ(h.store().getInt("SpineIndex", 0), 1);
    EXPECT_FLOAT_EQ(h.store().getFloat("Scale_Ratio", 0), 1.0f);
    EXPECT_TRUE(h.store().getBool("Ad_Gravity_Bottom", false));
    // The defaults in these reads are the opposite of, or differ from, the expected values, so a
    // key that was not written fails.
    EXPECT_FALSE(h.store().getBool("IsAppOpenFirsTime_Spine", true));
    EXPECT_FLOAT_EQ(h.store().getFloat("AdScaleRatio", 0), 1.0f);
}

TEST(Launch, TellsTheHostTheLanguageAndRunsTheSplashAtSixtyFrames) {
    Harness h;
    const auto host = h.events("host");
    // host[0] is read next, so an empty list has to end the test here.
    ASSERT_FALSE(host.empty());
    EXPECT_EQ(host[0]["method"], "call_multilang");
    // The argument reaches the host as text, not as a number.
    EXPECT_EQ(host[0]["arg"], "13");
    EXPECT_EQ(h.runningLayerClass(), "SplashScreen");
    EXPECT_DOUBLE_EQ(engine::Director::instance().animationInterval(), 1.0 / 60);
    EXPECT_FALSE(engine::Director::instance().isDisplayStats());
    const auto scenes = h.events("scene");
    // The launch brings in exactly one scene, the splash, and it starts unsqueezed.
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 1.0f);
}

// A surface size in pixels, as the host would report it.
struct SurfaceCase {
    int width, height;
};
void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << c.width << "x" << c.height; }

class DesignArea : public ::testing::TestWithParam<SurfaceCase> {};

TEST_P(DesignArea, IsAlways568By320StretchedOnBothAxes) {
    HarnessOptions options;
    options.surfaceWidth = GetParam().width;
    options.surfaceHeight = GetParam().height;
    Harness h(options);
    // The design size stays the same for each surface; the view's two scale factors take up the
    // difference.
    EXPECT_EQ(My_ScreenSize, engine::Size(568, 320));
    const engine::View* view = engine::Director::instance().view();
    ASSERT_NE(view, nullptr);
    // Each axis has its own factor. For 800x480 that is 800 / 568 = 1.408 across and 480 / 320 =
    // 1.5 down, so the picture is stretched, not letterboxed.
    EXPECT_FLOAT_EQ(view->scaleX(), GetParam().width / 568.0f);
    EXPECT_FLOAT_EQ(view->scaleY(), GetParam().height / 320.0f);
    // View coordinates count y downwards from the top and GL coordinates upwards from the bottom,
    // so the view point (width, 0) must land on the design area's top right corner (568, 320).
    const engine::Vec2 topRight = engine::Director::instance().convertToGL(
        {static_cast<float>(GetParam().width), 0});
    EXPECT_NEAR(topRight.x, 568, 1e-3);
    EXPECT_NEAR(topRight.y, 320, 1e-3);
}

// 1136x640 is exactly twice the design size on both axes; the other two give unequal factors.
INSTANTIATE_TEST_SUITE_P(Surfaces, DesignArea,
                         ::testing::Values(SurfaceCase{1920, 1080}, SurfaceCase{800, 480},
                                           SurfaceCase{1136, 640}));

TEST(Launch, ARecreatedSurfacePostsForegroundOnceAndKeepsTheScene) {
    Harness h;
    h.advance(0.5);
    // Kept for a pointer comparison: the same scene object has to survive the new surface.
    engine::Scene* before = h.runningScene();
    h.surface(800, 480);
    h.frames(1);
    EXPECT_EQ(h.runningScene(), before);
    const auto posts = h.events("notification");
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0]["name"], "event_come_to_foreground");
    // The notification is recorded as an event but must not turn up in the log.
    for (const std::string& line : h.logLines())
        EXPECT_EQ(line.find("event_come_to_foreground"), std::string::npos) << line;
    EXPECT_FLOAT_EQ(engine::Director::instance().view()->scaleX(), 800 / 568.0f);
    // Still the one scene event from the launch, so nothing was replaced.
    EXPECT_EQ(h.events("scene").size(), 1u);
}

TEST(Launch, PauseFreezesTheSplashTimerAndResumeGoesOn) {
    Harness h;
    h.advance(1.0);
    h.pause();
    // Five seconds would be far beyond the splash's 2.0 s if paused time counted.
    h.advance(5.0);
    EXPECT_EQ(h.runningLayerClass(), "SplashScreen");
    h.resume();
    // Running time is now 1.0 + 0.9 = 1.9 s, just short of the hand-over. The next 0.2 s makes 2.1
    // s and passes it.
    h.advance(0.9);
    EXPECT_EQ(h.runningLayerClass(), "SplashScreen");
    h.advance(0.2);
    EXPECT_EQ(h.runningLayerClass(), "MainScreen");
    // These record that a pause and a resume reached the audio at least once, not how often or in
    // which order.
    bool paused = false, resumed = false;
    for (const auto& e : h.events("audio")) {
        if (e.value("op", "") == "pause") paused = true;
        if (e.value("op", "") == "resume") resumed = true;
    }
    EXPECT_TRUE(paused);
    EXPECT_TRUE(resumed);
}

}  // namespace
