// The burst layer: both kinds, their places, z-orders and sounds, the first-deadline
// rule, and emitters that stay.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"
#include "game/ParticleSetup.h"
#include "game/common/DesignScale.h"
#include "support/Harness.h"

using pellowin::test::Harness;
using pellowin::test::HarnessOptions;

namespace {

HarnessOptions quiet() {
    HarnessOptions options;
    options.memorySettings = true;
    return options;
}

// A running scene holding only a burst layer.
ParticleSetup* stageBursts(Harness& h) {
    // The running scene keeps the layer alive, so the returned pointer is borrowed and must not be
    // used once another scene has replaced this one.
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    engine::Ref<ParticleSetup> bursts = ParticleSetup::create();
    scene->addChild(bursts, 1000);
    engine::Director::instance().replaceScene(scene);
    // Lets the new scene start running before the trace is cleared, so whatever the switch
    // recorded is not counted as part of a burst.
    h.frames(1);
    h.clearEvents();
    return bursts.get();
}

// Lists the files of started effects in order, skipping other audio operations such as volume
// changes and stops.
std::vector<std::string> effects(const Harness& h) {
    std::vector<std::string> files;
    for (const auto& e : h.events("audio"))
        if (e.value("op", "") == "effect") files.push_back(e.value("file", ""));
    return files;
}

// Throws when the index is out of range and gives null when the child is not a particle system, so
// callers check the child count first.
engine::ParticleSystem* emitterAt(ParticleSetup* layer, size_t i) {
    return dynamic_cast<engine::ParticleSystem*>(layer->children().at(i).get());
}

struct BurstCase {
    const char* name;
    bool phase;
    // The point passed to ResetParticle; placed is where the emitter must end up. They differ for
    // the phase kind, which drops the caller's point.
    engine::Vec2 asked;
    engine::Vec2 placed;
    const char* plist;
    const char* sound;
    int z;
};
void PrintTo(const BurstCase& c, std::ostream* os) { *os << c.name; }

class BurstKind : public ::testing::TestWithParam<BurstCase> {};

TEST_P(BurstKind, PlaysItsSoundAndPlacesItsEmitter) {
    const BurstCase& c = GetParam();
    Harness h(quiet());
    ParticleSetup* bursts = stageBursts(h);
    bursts->ResetParticle(c.phase, c.asked, 0.5f);
    // The kind is stored at the call itself, while the sound and the emitter wait for the delay.
    EXPECT_EQ(bursts->burstIsPhase, c.phase ? 1 : 0);
    // Just short of the 0.5 second delay nothing may exist yet; the next step reaches 0.55
    // seconds, past it.
    h.advance(0.45);
    EXPECT_TRUE(bursts->children().empty());
    h.advance(0.1);
    EXPECT_EQ(effects(h), (std::vector<std::string>{c.sound}));
    ASSERT_EQ(bursts->children().size(), 1u);
    engine::ParticleSystem* emitter = emitterAt(bursts, 0);
    ASSERT_NE(emitter, nullptr);
    EXPECT_EQ(emitter->shownFile().find(c.plist) != std::string::npos, true) << emitter->shownFile();
    EXPECT_EQ(emitter->position(), c.placed);
    EXPECT_EQ(emitter->localZOrder(), c.z);
    EXPECT_FLOAT_EQ(emitter->scaleX(), DesignScaleX(1));
    EXPECT_FLOAT_EQ(emitter->scaleY(), DesignScaleY(1));
    EXPECT_TRUE(emitter->isActive());
}

INSTANTIATE_TEST_SUITE_P(Kinds, BurstKind,
                         ::testing::Values(BurstCase{"Tool",
                                                     false,
                                                     {100, 50},
                                                     {100, 50},
                                                     "ToolCompleteParticle.plist",
                                                     "particle 1.mp3",
                                                     10000},
                                           BurstCase{"PhaseIgnoresThePoint",
                                                     true,
                                                     {100, 50},
                                                     {284, 320},
                                                     "PhaseCompleteParticle.plist",
                                                     "particle 2.mp3",
                                                     9990}),
                         [](const auto& row) { return std::string(row.param.name); });

struct RearmCase {
    const char* name;
    bool firstPhase, secondPhase;
    // Follows from the second call alone: its own point for a tool burst, the fixed place for a
    // phase burst. The first call's (10, 10) must not show up.
    engine::Vec2 expected;
};
void PrintTo(const RearmCase& c, std::ostream* os) { *os << c.name; }

class Rearm : public ::testing::TestWithParam<RearmCase> {};

// A call made while a burst is pending replaces its kind and point but keeps its deadline. With
// frames of 1/60 second, the second call comes at 0.05 and would be due at 0.15 if it restarted
// the wait, so a burst present after seven frames, at 0.117, can only come from the first
// deadline.
TEST_P(Rearm, OneBurstOfTheSecondKindAtTheFirstDeadline) {
    const RearmCase& c = GetParam();
    Harness h(quiet());
    ParticleSetup* bursts = stageBursts(h);
    bursts->ResetParticle(c.firstPhase, {10, 10}, 0.1f);
    h.frames(3);   // 0.05 s
    bursts->ResetParticle(c.secondPhase, {200, 150}, 0.1f);
    h.frames(2);   // 0.083 s after the first call
    EXPECT_TRUE(bursts->children().empty());
    h.frames(2);   // 0.117 s: past the first deadline, before the second's
    ASSERT_EQ(bursts->children().size(), 1u);
    EXPECT_EQ(bursts->children()[0]->position(), c.expected);
    EXPECT_EQ(effects(h).size(), 1u);
    // Runs well past 0.15 seconds, where a second deadline would have added another emitter.
    h.advance(0.2);
    EXPECT_EQ(bursts->children().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Pairs, Rearm,
                         ::testing::Values(RearmCase{"ToolThenTool", false, false, {200, 150}},
                                           RearmCase{"ToolThenPhase", false, true, {284, 320}},
                                           RearmCase{"PhaseThenTool", true, false, {200, 150}}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(ParticleSetup, FinishedEmittersStayInTheLayer) {
    Harness h(quiet());
    ParticleSetup* bursts = stageBursts(h);
    bursts->ResetParticle(false, {50, 50}, 0.1f);
    // The first burst has to fire before the next call; otherwise the two would merge into one, as
    // in the Rearm cases, and only one emitter would exist.
    h.advance(0.2);
    bursts->ResetParticle(true, {0, 0}, 0.1f);
    h.advance(10.0);
    // Children are ordered by z, not by age: the phase emitter was added last but comes first with
    // 9990 against 10000.
    ASSERT_EQ(bursts->children().size(), 2u);
    EXPECT_EQ(bursts->children()[0]->localZOrder(), 9990) << "the phase burst draws beneath";
    EXPECT_EQ(bursts->children()[1]->localZOrder(), 10000);
    EXPECT_FALSE(bursts->isTouchEnabled());
}

// Replacing the scene before the 0.5 second deadline must cancel the wait along with the layer.
// The check reads only the trace, because the layer pointer may no longer be valid by then.
TEST(ParticleSetup, PendingBurstDiesWithItsScene) {
    Harness h(quiet());
    ParticleSetup* bursts = stageBursts(h);
    bursts->ResetParticle(false, {50, 50}, 0.5f);
    engine::Director::instance().replaceScene(engine::Scene::create());
    h.advance(1.0);
    EXPECT_TRUE(effects(h).empty());
}

}  // namespace
