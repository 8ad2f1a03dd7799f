// LaunchWalkMemory_test.cpp — a 100 MB text under a numbered load-record key (the
// host may write anything there) costs the launch walk no memory: it is skipped
// unread, with one log line, and the walk goes on.
#include <gtest/gtest.h>

#include <string>

#include "PeakMemory.h"
#include "engine/store/Settings.h"
#include "host/LaunchSteps.h"
#include "support/Harness.h"

namespace pellowin::reliability {
namespace {

constexpr size_t kHugeValue = 100u * 1000 * 1000;
// Far below the value itself: one copy of it would already be 100 MB.
constexpr uint64_t kWalkMemoryBound = 16u * 1000 * 1000;

TEST(LaunchWalkMemory, AHundredMegabyteEntryIsSkippedUnread) {
    test::HarnessOptions options;
    options.launch = false;
    test::Harness h(options);
    h.store().setInt("SpineResetData", 1001);
    {
        h.store().setString("1000", std::string(kHugeValue, 'x'));
        h.store().setString("1001", "alphaA.atlas");
        h.store().flush();
    }
    if (!resetPeakMemory()) GTEST_SKIP() << "this kernel cannot reset the peak of resident memory";
    const auto before = residentMemory();
    ASSERT_TRUE(before.has_value());

    launch::resetSkeletonFlags();

    const auto peak = peakMemory();
    ASSERT_TRUE(peak.has_value());
    EXPECT_LT(*peak - *before, kWalkMemoryBound) << "the walk held " << (*peak - *before) << " bytes";
    EXPECT_FALSE(h.store().getBool("SpineDataFlag_alphaA.atlas", true)) << "the walk went on past it";
    int skipped = 0;
    for (const std::string& line : h.logLines()) skipped += line.find("entry 1000 holds 100000000 bytes") != std::string::npos;
    EXPECT_EQ(skipped, 1);
}

}  // namespace
}  // namespace pellowin::reliability
