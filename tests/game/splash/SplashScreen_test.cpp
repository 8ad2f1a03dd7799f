// SplashScreen_test.cpp — the first scene: the maker's picture filling the screen,
// the more-apps button hidden, and the main screen after 2.0 s of running time.
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "game/SplashScreen.h"
#include "game/common/DesignScale.h"
#include "support/Harness.h"

using pellowin::test::Harness;
using pellowin::test::HarnessOptions;

namespace {

// Runs the launched game in a Harness with in-memory settings and checks the first scene from
// outside. The tests read the running scene's children and the recorded host, scene and audio
// events. Each builds its own Harness, so running time starts afresh, and the hand-over to the
// main screen is reached by stepping frames.
HarnessOptions quickOptions() {
    HarnessOptions options;
    options.memorySettings = true;
    return options;
}

SplashScreen* runningSplash(const Harness& h) {
    for (const auto& child : h.runningScene()->children())
        if (auto* layer = dynamic_cast<SplashScreen*>(child.get())) return layer;
    return nullptr;
}

size_t hostCalls(const Harness& h, const std::string& method) {
    size_t n = 0;
    // The comparison adds 1 for a matching event and 0 otherwise.
    for (const auto& e : h.events("host")) n += e["method"] == method;
    return n;
}

}  // namespace

TEST(SplashScreen, PictureFillsTheScreenAndTheMoreButtonHides) {
    Harness h(quickOptions());
    SplashScreen* splash = runningSplash(h);
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isTouchEnabled());
    EXPECT_EQ(hostCalls(h, "hideMore"), 1u);
    ASSERT_EQ(splash->children().size(), 1u);
    const engine::Node& picture = *splash->children().front();
    EXPECT_EQ(picture.shownFile(), "splash_lumora.png");
    // The centre of the 1024 x 768 reference lands on the centre of the 568 x 320 design area,
    // (284, 160). The axes scale by different factors, so x and y are checked apart.
    EXPECT_EQ(picture.position(), engine::Vec2(DesignScaleX(512), DesignScaleY(384)));
    EXPECT_EQ(picture.scaleX(), DesignScaleX(1));
    EXPECT_EQ(picture.scaleY(), DesignScaleY(1));
    const engine::Rect box = picture.boundingBox();
    EXPECT_NEAR(box.size.width, 568, 0.5) << "a 1024 x 768 picture covers the design area";
    EXPECT_NEAR(box.size.height, 320, 0.5);
}

namespace {
struct Handover {
    double pauseAt;     // seconds of running time before the pause (< 0: none)
    double pausedFor;   // frames run while paused, in seconds
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the namespace of Handover.
void PrintTo(const Handover& c, std::ostream* os) { *os << "pause_at_" << c.pauseAt << "s_for_" << c.pausedFor << "s"; }
class SplashHandover : public testing::TestWithParam<Handover> {};
}  // namespace

TEST_P(SplashHandover, MainScreenAfterTwoSecondsOfRunningTime) {
    const Handover& p = GetParam();
    Harness h(quickOptions());
    // Paused frames must not count as running time: with a pause at 1.0 for 3.0 s, the change is
    // still expected at 2.0, not 5.0.
    if (p.pauseAt >= 0) {
        h.advance(p.pauseAt);
        h.pause();
        h.advance(p.pausedFor);
        h.resume();
    }
    while (h.time() < 2.0 - 1.5 / 60) h.frames(1);
    // With frames of 1/60 s the loop stops after frame 119, at about 1.983 s; the limit of 1.975
    // lies half a frame below that, so rounding cannot shift it. Frame 120 then brings the change.
    EXPECT_EQ(h.runningLayerClass(), "SplashScreen");
    h.frames(1);
    EXPECT_EQ(h.runningLayerClass(), "MainScreen");
    const auto scenes = h.events("scene");
    ASSERT_EQ(scenes.size(), 2u) << "no transition between them";
    EXPECT_NEAR(scenes.back()["t"].get<double>(), 2.0, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Pauses, SplashHandover,
                         testing::Values(Handover{-1, 0}, Handover{1.0, 3.0}, Handover{1.9, 0.5}));

TEST(SplashScreen, TouchesAndBackKeyDoNothing) {
    Harness h(quickOptions());
    // Launching has already made host calls, hideMore among them, so the count is compared with
    // this one and not with zero.
    const size_t hostBefore = h.events("host").size();
    h.tapDesign(512, 384);
    h.back();
    // Stays well short of the 2.0 s hand-over, so the splash must still be running.
    h.advance(1.0);
    EXPECT_EQ(h.events("host").size(), hostBefore);
    EXPECT_TRUE(h.events("audio").empty());
    EXPECT_EQ(h.runningLayerClass(), "SplashScreen");
}

TEST(SplashScreen, NewSceneGetsTheStoredViewScale) {
    Harness h(quickOptions());
    // Reported while the splash is up; finding 0.8 on the main screen's scene shows that the value
    // outlives the scene it arrived in.
    h.scale("79");   // banner at the bottom: 0.80
    h.advance(2.1);
    ASSERT_EQ(h.runningLayerClass(), "MainScreen");
    EXPECT_FLOAT_EQ(h.runningScene()->scaleY(), 0.8f);
}
