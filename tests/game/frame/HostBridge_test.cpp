// Every host call, verbatim, and the host's two callbacks.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/RecordingHostBridge.h"
#include "game/common/demoClass.h"
#include "support/Harness.h"

using pellowin::test::Harness;

namespace {

// JNI class path, with slashes in place of dots. kInstance is the JNI signature of a method that
// takes nothing and returns an object of this class.
const std::string kMain = "com/lumora/pellowin/pellowin";
const std::string kInstance = "()Lcom/lumora/pellowin/pellowin;";

// Pairs a game-side call with the exact record it must leave on the host. An expected arg of
// nullopt means that the call carries no argument.
struct HostCallCase {
    const char* name;
    std::function<void()> call;
    engine::HostCall expected;
};
void PrintTo(const HostCallCase& c, std::ostream* os) { *os << c.name; }

class HostCalls : public ::testing::TestWithParam<HostCallCase> {};

TEST_P(HostCalls, ReachTheHostVerbatimAndAreTraced) {
    Harness h;
    // Starting the Harness may make host calls of its own. The record and the trace are both
    // emptied just before the call, so the counts of one below belong to it alone.
    h.host().clear();
    h.clearEvents();
    GetParam().call();
    ASSERT_EQ(h.host().calls().size(), 1u);
    EXPECT_EQ(h.host().calls()[0], GetParam().expected);
    const auto traced = h.events("host");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["class"], GetParam().expected.classPath);
    EXPECT_EQ(traced[0]["method"], GetParam().expected.method);
    EXPECT_EQ(traced[0]["sig"], GetParam().expected.signature);
    // A call without an argument is traced with a null arg, which is different from an empty
    // string.
    if (GetParam().expected.arg)
        EXPECT_EQ(traced[0]["arg"], *GetParam().expected.arg);
    else
        EXPECT_TRUE(traced[0]["arg"].is_null());
}

// The popup cases show that the bool picks between two host methods and is not passed on as an
// argument. In the language case the value sent differs from the one given: 5 reaches the host as
// the string "13".
INSTANTIATE_TEST_SUITE_P(
    Calls, HostCalls,
    ::testing::Values(HostCallCase{"showMore",
                                   [] { demoClass::QELPromotion_ShowMoreButton(); },
                                   {kMain, "showMore", kInstance, std::nullopt}},
                      HostCallCase{"hideMore",
                                   [] { demoClass::QELPromotion_HideMoreButton(); },
                                   {kMain, "hideMore", kInstance, std::nullopt}},
                      HostCallCase{"popupOn",
                                   [] { demoClass::QELPromotion_ShowHomeScreenPopup(true); },
                                   {kMain, "mainScreenTrue", kInstance, std::nullopt}},
                      HostCallCase{"popupOff",
                                   [] { demoClass::QELPromotion_ShowHomeScreenPopup(false); },
                                   {kMain, "mainScreenFalse", kInstance, std::nullopt}},
                      HostCallCase{"language",
                                   [] { demoClass::My_LanguageCodeIs(5); },
                                   {kMain, "call_multilang", "(Ljava/lang/String;)V", "13"}},
                      HostCallCase{"share",
                                   [] { demoClass::Open_Share_Sheet(); },
                                   {"com/lumora/pellowin/PellowinBridge", "SaveImageAndroidJNI",
                                    "(Ljava/lang/String;)V", "Image_Save.png"}},
                      HostCallCase{"ad",
                                   [] { demoClass::ShowFullScreenAd(); },
                                   {"com/lumora/engine/EngineActivity", "showInterstitialAd", "()V",
                                    std::nullopt}},
                      HostCallCase{"instance",
                                   [] { demoClass::GetHostInstance(); },
                                   {kMain, "getInstance", kInstance, std::nullopt}}),
    [](const auto& row) { return std::string(row.param.name); });

TEST(HostCallbacks, ShareDoneLogsSharingDoneBetweenFrames) {
    Harness h;
    h.clearEvents();
    // No frame is run after this, so the line must be logged by the callback itself and not by a
    // later update.
    h.shareDone();
    const auto logs = h.logLines();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "Sharing Done"), logs.end());
}

TEST(HostCallbacks, AHostWithoutShowMoreStillRunsTheGame) {
    Harness h;
    // Set before time is advanced, so the host already lacks the method while the game runs on to
    // its main screen.
    h.host().setMissing(kMain, "showMore");
    h.advance(4.0);
    EXPECT_EQ(h.runningLayerClass(), "MainScreen");
    // The empty check has to come first, because back() on an empty list is undefined.
    EXPECT_TRUE(h.host().delivered().empty() ||
                h.host().delivered().back().method != "showMore");
}

}  // namespace
