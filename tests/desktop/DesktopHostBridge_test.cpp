// DesktopHostBridge_test.cpp — the desktop's stand-in for the Java host.
#include <gtest/gtest.h>

#include <algorithm>

#include "desktop/DesktopHostBridge.h"
#include "support/Harness.h"

#ifdef PELLOWIN_HAVE_RUNNER

using pellowin::desktop::DesktopHostBridge;
using pellowin::test::Harness;
using pellowin::test::HarnessOptions;

namespace {

// Both tests below boot their harness with these options, so they differ only in what the bridge
// is told and asked.
HarnessOptions quiet() {
    HarnessOptions options;
    options.memorySettings = true;
    return options;
}

// Counts exact matches of whole log lines: a line that merely contains the text does not count.
// The lines are kept in a local so that both iterators come from the same container.
size_t countLog(const Harness& h, const std::string& text) {
    auto lines = h.logLines();
    return static_cast<size_t>(std::count(lines.begin(), lines.end(), text));
}

}  // namespace

TEST(DesktopHostBridge, ShareSheetPrintsThePictureAndAnswersOnTheNextFrame) {
    Harness h(quiet());
    DesktopHostBridge bridge("/some/data");
    // Drops the events recorded up to here, so the single host event expected below can only come
    // from the share call.
    h.clearEvents();
    testing::internal::CaptureStdout();
    bridge.callStaticVoidString("com/lumora/pellowin/PellowinBridge", "SaveImageAndroidJNI",
                                "(Ljava/lang/String;)V", "Image_Save.png");
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("/some/data/Image_Save.png"), std::string::npos) << printed;
    ASSERT_EQ(h.events("host").size(), 1u);
    EXPECT_EQ(h.events("host")[0]["arg"], "Image_Save.png");
    // Checked before any frame has run. The answer is held back until the next frame, so the count
    // goes from 0 here to 1 after frames(1).
    EXPECT_EQ(countLog(h, "Sharing Done"), 0u) << "the callback comes on the main thread";
    h.frames(1);
    EXPECT_EQ(countLog(h, "Sharing Done"), 1u);
}

TEST(DesktopHostBridge, OtherCallsAndAMissingShareMethodOnlyRecord) {
    Harness h(quiet());
    DesktopHostBridge bridge("/some/data");
    bridge.setMissing("com/lumora/pellowin/PellowinBridge", "SaveImageAndroidJNI");
    h.clearEvents();
    testing::internal::CaptureStdout();
    bridge.callStaticVoidString("com/lumora/pellowin/pellowin", "call_multilang",
                                "(Ljava/lang/String;)V", "13");
    bridge.callStaticVoidString("com/lumora/pellowin/PellowinBridge", "SaveImageAndroidJNI",
                                "(Ljava/lang/String;)V", "Image_Save.png");
    // The capture spans both calls, so the empty string shows that neither one printed a picture
    // path.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    // Gives a queued answer the frame it would need; without it the zero below would prove
    // nothing.
    h.frames(1);
    EXPECT_EQ(countLog(h, "Sharing Done"), 0u);
    // The call to the missing method is counted too: two calls made, two recorded, both by the
    // bridge and in the trace.
    EXPECT_EQ(bridge.calls().size(), 2u);
    EXPECT_EQ(h.events("host").size(), 2u);
}

#endif  // PELLOWIN_HAVE_RUNNER
