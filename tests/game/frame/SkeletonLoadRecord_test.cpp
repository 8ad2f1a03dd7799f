// Every skeleton load leaves five flushed entries in the shared store.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/Settings.h"
#include "game/SkeletonLoadRecord.h"
#include "support/Harness.h"

using pellowin::test::Harness;

namespace {

TEST(SkeletonLoadRecord, KLoadsWriteNumberedEntriesRunningNumbersAndFlags) {
    Harness h;
    const std::vector<std::string> atlases = {"alphaA", "Jelly fish", "alphaA", "3_Animation"};
    for (const std::string& name : atlases)
        pellowin::createRecordedSkeleton(name + ".json", name + ".atlas", 0.5f);
    // Load k is stored under 999 + k: the first under "1000", the fourth under "1003".
    for (size_t k = 1; k <= atlases.size(); ++k)
        EXPECT_EQ(h.store().getString(std::to_string(999 + k), ""), atlases[k - 1] + ".atlas");
    // The launch leaves 1 here and each load adds one, so after four loads 5 is the number the
    // next load will get.
    EXPECT_EQ(h.store().getInt("SpineIndex", 0), 5);
    // The bound is 1000 plus the number of loads, one past the last entry written (1003).
    EXPECT_EQ(h.store().getInt("SpineResetData", 0), 1004);
    EXPECT_TRUE(h.store().getBool("SpineDataFlag_Jelly fish.atlas", false));
    // The same atlas twice keeps its latest running number.
    EXPECT_EQ(h.store().getInt("SpineDataIndexNumber_alphaA.atlas", 0), 3);
    EXPECT_EQ(h.store().getInt("SpineDataIndexNumber_3_Animation.atlas", 0), 4);
}

TEST(SkeletonLoadRecord, WritesInOrderEachFollowedByAFlush) {
    Harness h;
    // The launch has already written settings of its own; they must not appear in the sequence.
    h.clearEvents();
    pellowin::createRecordedSkeleton("alphaB.json", "alphaB.atlas", 1.0f);
    std::vector<std::string> sequence;
    // A flush carries no key, so it is entered as a word of its own between the keys.
    for (const auto& e : h.events("store"))
        sequence.push_back(e.value("op", "") == "flush" ? "flush" : e.value("key", ""));
    const std::vector<std::string> expected = {
        "SpineDataFlag_alphaB.atlas", "flush", "SpineDataIndexNumber_alphaB.atlas", "flush",
        "SpineIndex", "flush", "1000", "flush", "SpineResetData", "flush"};
    // The entry "1000" is written before the bound that covers it.
    EXPECT_EQ(sequence, expected);
    const auto logs = h.logLines();
    auto has = [&](const std::string& line) {
        return std::find(logs.begin(), logs.end(), line) != logs.end();
    };
    EXPECT_TRUE(has("alphaB.atlas Created From File "));
    EXPECT_TRUE(has("FileName ==> alphaB.atlas"));
    EXPECT_TRUE(has("IndexNumber ==> 1"));
}

TEST(SkeletonLoadRecord, AMissingAtlasIsReportedAndStillRecorded) {
    Harness h;
    // The caller gets a usable node even though the atlas cannot be read: it has no data and no
    // width. The Ref keeps it alive for the checks.
    engine::Ref<engine::SkeletonNode> node =
        pellowin::createRecordedSkeleton("nothing.json", "nothing.atlas", 1.0f);
    ASSERT_TRUE(node);
    EXPECT_FALSE(node->hasData());
    EXPECT_FLOAT_EQ(node->boundingBox().size.width, 0.0f);
    EXPECT_EQ(h.store().getString("1000", ""), "nothing.atlas");
    EXPECT_TRUE(h.store().getBool("SpineDataFlag_nothing.atlas", false));
    const auto logs = h.logLines();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Assert failed: Error reading atlas file."),
              logs.end());
}

TEST(SkeletonLoadRecord, TheNextLaunchClearsTheFlagsOfThisRun) {
    std::string dir;
    {
        pellowin::test::HarnessOptions options;
        Harness first(options);
        pellowin::createRecordedSkeleton("alphaE.json", "alphaE.atlas", 1.0f);
        pellowin::createRecordedSkeleton("alphaG.json", "alphaG.atlas", 1.0f);
        // The second run works on a copy of the first run's files, taken after the loads, whose
        // writes are each flushed.
        dir = first.dataDir() + "-kept";
        std::filesystem::copy(first.dataDir(), dir);
    }
    pellowin::test::HarnessOptions again;
    again.dataDir = dir;
    Harness second(again);
    // With a default of true, the check passes just when false is really stored.
    EXPECT_FALSE(second.store().getBool("SpineDataFlag_alphaE.atlas", true));
    EXPECT_FALSE(second.store().getBool("SpineDataFlag_alphaG.atlas", true));
    EXPECT_EQ(second.store().getInt("SpineResetData", 0), 1000);
    // The copy lies outside the first harness's own directory, so the test removes it itself.
    std::filesystem::remove_all(dir);
}

}  // namespace
