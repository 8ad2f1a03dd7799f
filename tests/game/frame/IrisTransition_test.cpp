// The iris transition: swap at half time, end at full time, the mask's life.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "game/IrisTransition.h"
#include "support/Harness.h"

using pellowin::test::Harness;

namespace {

// The class name is what runningLayerClass and the scene events report, so it lets the tests
// recognise the incoming scene.
class NamedLayer : public engine::Layer {
public:
    const char* className() const override { return "Incoming"; }
};

engine::Ref<engine::Scene> incomingScene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(engine::Ref<engine::Layer>(new NamedLayer()));
    return scene;
}

struct IrisCase {
    double duration;
    bool colored;
};
void PrintTo(const IrisCase& c, std::ostream* os) { *os << c.duration << "s_" << (c.colored ? "coloured" : "plain"); }

class Iris : public ::testing::TestWithParam<IrisCase> {};

TEST_P(Iris, SwapsAtHalfTimeAndEndsAtFullTime) {
    const double d = GetParam().duration;
    // Half of d seconds at 60 frames a second is d * 30 frames. Adding 0.5 before the cast rounds
    // to the nearest frame: 0.5 s gives 15 and 1.0 s gives 30.
    const int half = static_cast<int>(d * 30 + 0.5);
    Harness h;
    h.advance(0.5);
    // Holding references keeps both scenes and the transition alive, so they can still be examined
    // after the director has moved on.
    engine::Ref<engine::Scene> outgoing(h.runningScene());
    engine::Ref<engine::Scene> incoming = incomingScene();
    engine::Ref<IrisTransition> iris =
        GetParam().colored ? IrisTransition::create(d, incoming, engine::Color3B{200, 10, 10})
                           : IrisTransition::create(d, incoming);
    engine::Director::instance().replaceScene(iris);
    // This frame only puts the transition in place. The half-time count starts after it.
    h.frames(1);
    ASSERT_EQ(h.runningScene(), iris.get());
    engine::Node* mask = iris->childByTag(IrisTransition::kMaskTag);
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->localZOrder(), 2);
    EXPECT_FLOAT_EQ(mask->scale(), 17.0f);
    EXPECT_EQ(mask->position(), engine::Vec2(284, 160));
    EXPECT_FALSE(incoming->isVisible());

    // Stops one frame short of half time to show that nothing has swapped yet. For 0.5 s that is
    // frame 14, and the swap must come on frame 15.
    h.frames(half - 1);
    EXPECT_TRUE(outgoing->isVisible());
    EXPECT_FALSE(incoming->isVisible());
    h.frames(1);
    EXPECT_FALSE(outgoing->isVisible());
    EXPECT_TRUE(incoming->isVisible());
    // The mask has shrunk from 17 to 1 by the moment of the swap, without moving from its place.
    EXPECT_FLOAT_EQ(mask->scale(), 1.0f);
    EXPECT_EQ(mask->position(), engine::Vec2(284, 160));

    // The second half is checked the same way: the transition still runs one frame before the end
    // and is replaced on the next.
    h.frames(half - 1);
    EXPECT_EQ(h.runningScene(), iris.get());
    h.frames(1);
    EXPECT_EQ(h.runningScene(), incoming.get());
    EXPECT_EQ(h.runningLayerClass(), "Incoming");
    EXPECT_EQ(iris->childByTag(IrisTransition::kMaskTag), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Durations, Iris,
                         ::testing::Values(IrisCase{0.5, false}, IrisCase{1.0, false},
                                           IrisCase{1.0, true}));

TEST(Iris, TheIncomingScenesTimersCountFromTheStart) {
    Harness h;
    engine::Ref<engine::Scene> incoming = incomingScene();
    int fired = 0;
    // Scheduled before the scene is shown. The timer is due halfway through a 1.0 s transition, so
    // it fires while the transition is still the running scene. If timers started only at the
    // takeover, fired would still be 0.
    incoming->children()[0]->scheduleOnce([&](float) { ++fired; }, 0.5, "probe");
    engine::Director::instance().replaceScene(IrisTransition::create(1.0, incoming));
    h.frames(1);
    h.advance(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_NE(h.runningScene(), incoming.get());
}

TEST(Iris, ScenesAndSceneEventsReportTheTransitionAndThenTheIncomingLayer) {
    Harness h;
    h.clearEvents();
    engine::Director::instance().replaceScene(IrisTransition::create(0.5, incomingScene()));
    // Slightly longer than the 0.5 s transition, so both scene events are in.
    h.advance(0.6);
    const auto scenes = h.events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0]["name"], "IrisTransition");
    EXPECT_EQ(scenes[1]["name"], "Incoming");
    // The gap between the two event times must be the full duration, so the second event marks the
    // end of the transition and not the swap at 0.25 s.
    EXPECT_NEAR(scenes[1]["t"].get<double>() - scenes[0]["t"].get<double>(), 0.5, 1e-6);
}

}  // namespace
