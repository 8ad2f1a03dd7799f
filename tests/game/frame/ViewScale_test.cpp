// The host's view-scale callback: arithmetic, animation, storage, every replacement.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/store/Settings.h"
#include "game/IrisTransition.h"
#include "game/common/Globals.h"
#include "host/HostEntry.h"
#include "support/Harness.h"

using pellowin::test::Harness;
using pellowin::test::HarnessOptions;

namespace {

// Counts the writes since the last clearEvents(), whatever type or value they carry. Reads and
// flushes do not count.
int countScaleRatioWrites(const Harness& h) {
    int n = 0;
    for (const auto& e : h.events("store"))
        if (e.value("op", "") == "set" && e.value("key", "") == "Scale_Ratio") ++n;
    return n;
}

// Compares whole lines, so a line that merely contains the text is not a match.
bool logged(const Harness& h, const std::string& line) {
    for (const std::string& l : h.logLines())
        if (l == line) return true;
    return false;
}

TEST(ViewScale, BannerAtTheBottomShrinksTowardsTheTopEdgeAndTheNextSceneStartsThere) {
    Harness h;
    h.advance(0.5);
    h.clearEvents();
    // With the banner at the bottom, a report n means a scale of (n + 1) / 100: 91 gives 92 / 100
    // = 0.92, and ScalePixels holds the 92.
    h.scale("91");
    EXPECT_TRUE(logged(h, "Scale : 0.920000"));
    EXPECT_TRUE(logged(h, "91 View Scale"));
    EXPECT_FLOAT_EQ(ScalePixels, 92.0f);
    engine::Scene* splash = h.runningScene();
    // Anchored at the middle of its top edge, the scene shrinks upwards and frees the strip at the
    // bottom.
    EXPECT_EQ(splash->anchorPoint(), engine::Vec2(0.5f, 1.0f));
    h.advance(0.25);
    // A quarter of a second in, the scale is still on its way from 1.0 to 0.92, so the change is
    // animated and not a jump. By 0.55 s it has arrived.
    EXPECT_GT(splash->scaleY(), 0.92f);
    EXPECT_LT(splash->scaleY(), 1.0f);
    h.advance(0.3);
    EXPECT_FLOAT_EQ(splash->scaleY(), 0.92f);
    EXPECT_FLOAT_EQ(splash->scaleX(), 1.0f);
    EXPECT_FLOAT_EQ(h.store().getFloat("Scale_Ratio", 0), 0.92f);
    h.advance(1.0);  // the splash hands over at 2.0 s
    ASSERT_EQ(h.runningLayerClass(), "MainScreen");
    // The new scene starts at the stored factor at once, without an animation of its own.
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 0.92f);
    EXPECT_EQ(h.runningScene()->anchorPoint(), engine::Vec2(0.5f, 1.0f));
}

TEST(ViewScale, TheSameNumberTwiceAnimatesAndStoresOnceButLogsTwice) {
    Harness h;
    h.clearEvents();
    h.scale("91");
    h.advance(0.6);
    h.scale("91");
    // The second report finds the scene already at 0.92, so it neither stores nor animates.
    EXPECT_EQ(countScaleRatioWrites(h), 1);
    int scaleLines = 0;
    for (const std::string& l : h.logLines())
        if (l == "Scale : 0.920000" || l == "91 View Scale") ++scaleLines;
    // Two lines for each of the two reports.
    EXPECT_EQ(scaleLines, 4);
    EXPECT_EQ(h.runningScene()->numberOfRunningActions(), 0);
}

TEST(ViewScale, BannerAtTheTopKeepsTheBottomEdgeWhileLaterScenesKeepTheTop) {
    Harness h;
    // The launch stores true here, so the test changes it after the launch and before the report.
    h.store().setBool("Ad_Gravity_Bottom", false);
    h.store().flush();
    // With the banner at the top the scale is -n / 100, so -90 gives 0.90. The bottom edge stays
    // put and the strip at the top is freed.
    h.scale("-90");
    EXPECT_EQ(h.runningScene()->anchorPoint(), engine::Vec2(0.5f, 0.0f));
    h.advance(0.6);
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 0.90f);
    EXPECT_FLOAT_EQ(h.store().getFloat("Scale_Ratio", 0), 0.90f);
    // 0.6 + 1.5 = 2.1 s, past the splash's 2.0 s.
    h.advance(1.5);
    ASSERT_EQ(h.runningLayerClass(), "MainScreen");
    // The factor carries over to the next scene but the bottom anchor does not.
    EXPECT_EQ(h.runningScene()->anchorPoint(), engine::Vec2(0.5f, 1.0f));
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 0.90f);
}

// A text the host might send, and the int it must be read as.
struct OddText {
    const char* text;
    int n;
};
void PrintTo(const OddText& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class OddViewScaleText : public ::testing::TestWithParam<OddText> {};

TEST_P(OddViewScaleText, ReadsLikeTheCLibraryWithoutOverflow) {
    Harness h;
    h.scale(GetParam().text);
    EXPECT_TRUE(logged(h, std::to_string(GetParam().n) + " View Scale"));
    // n + 1 is computed in long long, because for 2147483647 the sum does not fit an int. The
    // expected value there is 2147483648 as a float.
    EXPECT_FLOAT_EQ(ScalePixels, static_cast<float>(static_cast<long long>(GetParam().n) + 1));
    h.advance(0.6);
    EXPECT_FALSE(std::isnan(h.runningScene()->scaleY()));
}

// The rows cover text without digits, empty text, leading blanks with a plus sign and trailing
// letters, and numbers outside the int range, which end at its limits instead of wrapping. The
// smallest int is written as -2147483647 - 1 because 2147483648 by itself is no int literal.
INSTANTIATE_TEST_SUITE_P(Texts, OddViewScaleText,
                         ::testing::Values(OddText{"abc", 0}, OddText{"", 0},
                                           OddText{"  +42xyz", 42}, OddText{"-0", 0},
                                           OddText{"99999999999999", 2147483647},
                                           OddText{"-99999999999999", -2147483647 - 1}));

TEST(ViewScale, TextWithoutDigitsGivesOneHundredth) {
    Harness h;
    h.scale("no digits");
    h.advance(0.6);
    // Without digits the number is 0, and (0 + 1) / 100 = 0.01.
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 0.01f);
}

// The running scene flattens as the arithmetic says; a stored 0 would flatten every
// later scene too, so those take 1.0 instead, with one line.
TEST(ViewScale, MinusOneFlattensTheSceneAndTheNextSceneTakesOne) {
    Harness h;
    // (-1 + 1) / 100 = 0, the one report that gives exactly zero under the bottom-banner rule.
    h.scale("-1");
    h.advance(0.6);
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 0.0f);
    // The zero is stored as it is; it is replaced by 1.0 when a new scene reads it.
    EXPECT_FLOAT_EQ(h.store().getFloat("Scale_Ratio", -1), 0.0f);
    // Taps while the scene has no height. What is checked is that the splash still hands over
    // afterwards.
    h.tapDesign(512, 384);
    h.advance(2.0);
    EXPECT_EQ(h.runningLayerClass(), "MainScreen");
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 1.0f);
    EXPECT_TRUE(logged(
        h,
        "Scene scale: \"Scale_Ratio\" holds 0, not a finite positive scale; new scenes take 1.0"));
}

// The host shares the store: whatever it left that is no finite positive scale gives
// the next scenes 1.0 and is logged once, however many scenes follow.
struct StoredScale {
    const char* name;
    const char* type;  // as the host wrote it
    // Held as a double for each row and cast to the stored type when written.
    double value;
    const char* shown;  // in the log line
};
void PrintTo(const StoredScale& c, std::ostream* os) { *os << c.name; }

class HostStoredScale : public ::testing::TestWithParam<StoredScale> {};

TEST_P(HostStoredScale, GivesLaterScenesOneAndOneLine) {
    const StoredScale& c = GetParam();
    Harness h;
    // An int stored under a key that is read as a float does not convert: the "anInt" row stores
    // 1, and the log line shows 0.
    if (std::string(c.type) == "int")
        h.store().setInt("Scale_Ratio", static_cast<int>(c.value));
    else
        h.store().setFloat("Scale_Ratio", static_cast<float>(c.value));
    h.store().flush();
    h.advance(2.1);  // the splash hands over to the main screen
    ASSERT_EQ(h.runningLayerClass(), "MainScreen");
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 1.0f);
    // A second new scene reads the same bad value, so a line logged per scene would be counted
    // twice below.
    engine::Director::instance().replaceScene(engine::Scene::create());
    h.frames(1);
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 1.0f);
    int lines = 0;
    for (const std::string& l : h.logLines())
        lines += l == std::string("Scene scale: \"Scale_Ratio\" holds ") + c.shown +
                          ", not a finite positive scale; new scenes take 1.0";
    EXPECT_EQ(lines, 1);
}

// Infinity is positive, so a test for greater than zero would let it through; the value must be
// finite as well.
INSTANTIATE_TEST_SUITE_P(Values, HostStoredScale,
                         ::testing::Values(StoredScale{"anInt", "int", 1, "0"},
                                           StoredScale{"zero", "float", 0.0, "0"},
                                           // SQLite keeps a NaN as NULL, which reads back as 0.
                                           StoredScale{"nan", "float", std::nan(""), "0"},
                                           StoredScale{"infinite", "float", INFINITY, "inf"},
                                           StoredScale{"negative", "float", -0.5, "-0.5"}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ViewScale, AStoredPositiveScaleIsTakenAsItIs) {
    Harness h;
    // No report produces this value through the whole animation here; it is simply stored, and the
    // next scene must take it without rounding or limiting it.
    h.store().setFloat("Scale_Ratio", 0.37f);
    h.store().flush();
    h.advance(2.1);
    ASSERT_EQ(h.runningLayerClass(), "MainScreen");
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 0.37f);
    for (const std::string& l : h.logLines())
        EXPECT_EQ(l.find("Scene scale:"), std::string::npos) << l;
}

// Two reports between frames each log their two lines and act in order: the first
// starts the squeeze to 0.51, so the second finds the scene at 1.0 and does nothing.
TEST(ViewScale, TwoReportsInOneFrameEachActInOrder) {
    Harness h;
    h.advance(0.5);
    // Both reports are handed in before any frame runs, so they wait together and are handled one
    // after the other.
    pellowin::hostViewScale("50");
    pellowin::hostViewScale("99");
    h.frames(1);
    std::vector<std::string> lines;
    for (const std::string& l : h.logLines())
        if (l.find("View Scale") != std::string::npos || l.rfind("Scale : ", 0) == 0)
            lines.push_back(l);
    // The order of the lines shows that each report is finished before the next begins: 50 gives
    // 0.51, 99 gives 1.00.
    EXPECT_EQ(lines, (std::vector<std::string>{"Scale : 0.510000", "50 View Scale",
                                               "Scale : 1.000000", "99 View Scale"}));
    h.advance(0.6);
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 0.51f);
    // If the second report had acted, 1.0 would have replaced the first one's 0.51.
    EXPECT_FLOAT_EQ(h.store().getFloat("Scale_Ratio", -1), 0.51f);
}

TEST(ViewScale, ReplacementStopsTheOutgoingScenesActions) {
    Harness h;
    h.advance(1.8);
    // The Ref keeps the splash alive after its replacement, so it can still be examined.
    engine::Ref<engine::Scene> splash(h.runningScene());
    h.scale("50");
    h.advance(0.3);  // the splash leaves at 2.0 s, its scale-to unfinished
    ASSERT_EQ(h.runningLayerClass(), "MainScreen");
    EXPECT_EQ(splash->numberOfRunningActions(), 0);
    // The squeeze had about 0.2 s to run, yet the outgoing scene ends at 1.0 and not at a value
    // part of the way down.
    EXPECT_FLOAT_EQ(splash->scaleY(), 1.0f);
    // The new scene takes the target of the report, not the height the old scene had reached.
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 0.51f);
}

TEST(ViewScale, AReportDuringATransitionSqueezesItAndTheIncomingSceneTakesTheFactor) {
    Harness h;
    engine::Ref<engine::Scene> incoming = engine::Scene::create();
    incoming->addChild(engine::Layer::create());
    engine::Director::instance().replaceScene(IrisTransition::create(1.0, incoming));
    h.frames(1);
    // While the iris runs, the transition is itself the running scene, so the report acts on it
    // and not on the incoming scene. The Ref keeps it for the checks after it has ended.
    engine::Ref<engine::Scene> transition(h.runningScene());
    ASSERT_EQ(std::string(transition->className()), "IrisTransition");
    h.advance(0.7);
    h.scale("91");
    h.advance(0.1);
    EXPECT_LT(transition->scaleY(), 1.0f);
    EXPECT_GT(transition->scaleY(), 0.92f);
    // 0.7 + 0.1 + 0.3 = 1.1 s, past the iris's 1.0 s.
    h.advance(0.3);
    ASSERT_EQ(h.runningScene(), incoming.get());
    EXPECT_EQ(transition->numberOfRunningActions(), 0);
    // The incoming scene gets the full factor although the transition left before its own squeeze
    // was done.
    EXPECT_FLOAT_EQ(incoming->scaleY(), 0.92f);
}

TEST(ViewScale, AReportBeforeAnySceneOnlyLogs) {
    HarnessOptions options;
    options.launch = false;
    Harness h(options);
    h.scale("91");
    // Nothing has stored "Ad_Gravity_Bottom" yet: it reads false, the banner-at-top rule.
    EXPECT_TRUE(logged(h, "Scale : -0.910000"));
    EXPECT_TRUE(logged(h, "91 View Scale"));
    // Without a running scene there is nothing to squeeze, and the factor is not stored for later
    // either.
    EXPECT_EQ(countScaleRatioWrites(h), 0);
    EXPECT_EQ(h.runningScene(), nullptr);
}

// The report arrives before the host reports its surface: it is handled in the first
// frame, when the splash runs, and must leave it and the launch's stored 1.0 alone.
TEST(ViewScale, AReportBeforeTheLaunchLeavesTheFirstSceneAndTheStoreAlone) {
    HarnessOptions options;
    options.launch = false;
    Harness h(options);
    // Handed in before boot(), so it waits until the first frame.
    pellowin::hostViewScale("49");
    h.boot();
    h.frames(1);
    ASSERT_NE(h.runningScene(), nullptr);
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 1.0f);
    EXPECT_EQ(h.runningScene()->numberOfRunningActions(), 0);
    // (49 + 1) / 100 = 0.50 is the bottom-banner rule: by the time the report is handled, the
    // launch has stored "Ad_Gravity_Bottom" as true. Handled earlier, it would have logged -0.49.
    EXPECT_TRUE(logged(h, "Scale : 0.500000"));
    EXPECT_TRUE(logged(h, "49 View Scale"));
    EXPECT_EQ(countScaleRatioWrites(h), 1);   // the launch's own
    EXPECT_FLOAT_EQ(h.store().getFloat("Scale_Ratio", -1), 1.0f);
    // The main screen must start at 1.0 too, which shows that the report left nothing behind for
    // later scenes.
    h.advance(3.0);
    EXPECT_EQ(h.runningLayerClass(), "MainScreen");
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 1.0f);
}

}  // namespace
