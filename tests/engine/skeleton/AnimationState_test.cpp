// Tracks: queueing, holding the last pose, time scale, clearing and unknown names.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonPose.h"

using namespace engine;

namespace {

// Plays two short animations on a one-bone skeleton in fixed steps and checks what AnimationState
// does with its tracks. A test sets or queues entries by name, then advances time through frame()
// or run(), which update the state and apply it to one pose that carries over between frames.
// Results are read from the current entry and from bone 0. Since elapsed counts unscaled engine
// time, a switch can be checked against the moment it was due.
constexpr float kStep = 1.0f / 60.0f;

// "tap": 1 s, turns bone b from 0° to 90°. "idle": 2 s loop, moves b from x 0 to 10 and back.
const char* kTracksDoc = R"({"bones":[{"name":"b"}],"animations":{
    "tap":{"bones":{"b":{"rotate":[{"time":0,"angle":0},{"time":1,"angle":90}]}}},
    "idle":{"bones":{"b":{"translate":[{"time":0},{"time":1,"x":10},{"time":2}]}}}}})";

class AnimationStateTest : public ::testing::Test {
protected:
    // The data comes first because the pose and the state are both built from it; the assertion
    // stops before a failed parse is dereferenced.
    void SetUp() override {
        setLogToStderr(false);
        std::string error;
        data = skeleton_test::readJson(kTracksDoc, &error);
        ASSERT_TRUE(data) << error;
        pose = std::make_unique<SkeletonPose>(*data);
        state = std::make_unique<AnimationState>(*data);
    }
    void TearDown() override { setLogToStderr(true); }

    // Update runs before apply, so the pose shows the time that elapsed has reached once the call
    // returns.
    void frame() {
        state->update(kStep);
        state->apply(*pose);
        elapsed += kStep;
    }
    void run(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient just under 150 for 2.5 s still
        // gives 150 steps.
        for (int i = 0, n = int(seconds / kStep + 0.5f); i < n; ++i) frame();
    }
    // Looks at track 1 only and gives an empty string when it has no entry, so a loop waiting on a
    // name also ends if the track empties.
    std::string playing() const {
        const TrackEntry* e = state->current(1);
        return e ? e->animation->name() : "";
    }
    const SkeletonBonePose& bone() const { return pose->bones()[0]; }

    std::unique_ptr<SkeletonData> data;
    std::unique_ptr<SkeletonPose> pose;
    std::unique_ptr<AnimationState> state;
    float elapsed = 0;
};

}  // namespace

TEST_F(AnimationStateTest, QueuedIdleStartsExactlyAtTheTapsEnd) {
    state->setAnimation(1, "tap", false);
    state->addAnimation(1, "idle", true, 0);
    state->apply(*pose);
    float tapTimeBeforeSwitch = -1;
    // The 3 s limit turns a switch that never comes into a failed assertion instead of an endless
    // loop.
    while (playing() == "tap" && elapsed < 3) {
        // Read before stepping, so the value left after the loop is the tap's time on the last
        // frame it was current.
        tapTimeBeforeSwitch = state->current(1)->animationTime();
        frame();
    }
    ASSERT_EQ(playing(), "idle");
    EXPECT_NEAR(tapTimeBeforeSwitch, 1.0f, 1e-4);     // the tap's end pose was shown
    const TrackEntry* idle = state->current(1);
    EXPECT_NEAR(idle->trackTime, elapsed - 1.0f, 1e-4); // no time lost or doubled
    EXPECT_GT(idle->trackTime, 0);
    EXPECT_LE(idle->trackTime, kStep + 1e-4);
    // What only the tap keyed goes back to setup; idle poses its own property.
    EXPECT_NEAR(bone().rotation, 0, 1e-4);
    // The idle covers 10 units in its first second, so 1/60 s in, x is about 0.167.
    EXPECT_NEAR(bone().x, 10 * idle->trackTime, 1e-3);
}

TEST_F(AnimationStateTest, NonLoopingEntryHoldsItsLastPose) {
    state->setAnimation(1, "tap", false);
    run(3);
    EXPECT_EQ(playing(), "tap");
    EXPECT_NEAR(bone().rotation, 90, 1e-4);
}

TEST_F(AnimationStateTest, TimeScaleStretchesTheAnimation) {
    state->setTimeScale(0.7f);
    state->setAnimation(1, "idle", true);
    run(1);
    EXPECT_NEAR(state->current(1)->animationTime(), 0.7f, 1e-3);
    EXPECT_NEAR(bone().x, 7, 1e-2);
    run(2);   // 3 s of engine time = 2.1 s of animation: wrapped once
    // 2.1 s less one 2 s loop leaves 0.1 s.
    EXPECT_NEAR(state->current(1)->animationTime(), 0.1f, 1e-3);
}

TEST_F(AnimationStateTest, QueueAfterScaledTapSwitchesAtTheStretchedEnd) {
    state->setTimeScale(0.7f);
    state->setAnimation(1, "tap", false);
    state->addAnimation(1, "idle", true, 0);
    while (playing() == "tap" && elapsed < 5) frame();
    ASSERT_EQ(playing(), "idle");
    // 1 / 0.7 is about 1.4286 s, so the switch falls on frame 86 (1.4333 s), where the idle's time
    // is 0.7 × 1.4333 − 1 = 0.0033 s.
    EXPECT_GE(elapsed, 1.0f / 0.7f);
    EXPECT_LT(elapsed, 1.0f / 0.7f + 2 * kStep);
    // The tap ends 1/0.7 s in; the idle has run 0.7 × the rest since.
    EXPECT_NEAR(state->current(1)->trackTime, 0.7f * elapsed - 1.0f, 1e-4);
}

TEST_F(AnimationStateTest, QueueAfterALoopWaitsForTheLoopInProgress) {
    state->setAnimation(1, "idle", true);
    run(2.5f);                        // second loop in progress, ends at 4 s
    state->addAnimation(1, "tap", false, 0);
    while (playing() == "idle" && elapsed < 6) frame();
    ASSERT_EQ(playing(), "tap");
    EXPECT_NEAR(state->current(1)->trackTime, elapsed - 4.0f, 1e-4);
    EXPECT_LE(state->current(1)->trackTime, 2 * kStep);
}

TEST_F(AnimationStateTest, PositiveDelayOnAnEmptyTrackPostponesTheStart) {
    state->addAnimation(1, "tap", false, 0.5f);
    run(0.25f);
    EXPECT_NEAR(bone().rotation, 0, 1e-4);
    // The waiting entry is already the current one, but its time stays at 0 until the delay has
    // run out.
    EXPECT_EQ(state->current(1)->trackTime, 0);
    run(0.75f);
    // 1 s has passed in all; less the 0.5 s delay, the tap is halfway, at 45°.
    EXPECT_NEAR(state->current(1)->trackTime, 0.5f, 1e-3);
    EXPECT_NEAR(bone().rotation, 45, 0.2);
}

TEST_F(AnimationStateTest, ClearTracksKeepsThePose) {
    state->setAnimation(1, "tap", false);
    state->addAnimation(1, "idle", true, 0);
    run(0.5f);
    const float held = bone().rotation;
    state->clearTracks();
    EXPECT_EQ(state->current(1), nullptr);
    EXPECT_EQ(state->queuedCount(1), 0);
    run(1);
    // With no tracks left, further frames must not move the bone back to its setup pose.
    EXPECT_FLOAT_EQ(bone().rotation, held);
    // The game's reaction pattern: clear, play once, queue the idle again.
    state->setAnimation(1, "tap", false);
    state->addAnimation(1, "idle", true, 0);
    EXPECT_EQ(playing(), "tap");
    EXPECT_EQ(state->queuedCount(1), 1);
}

TEST_F(AnimationStateTest, UnknownNamesAndTracksChangeNothing) {
    state->setAnimation(1, "idle", true);
    state->addAnimation(1, "tap", false, 0);
    run(0.5f);
    const float before = state->current(1)->trackTime;
    EXPECT_EQ(state->setAnimation(1, "Idle", true), nullptr);   // names are case-sensitive
    EXPECT_EQ(state->addAnimation(1, "nope", true, 0), nullptr);
    EXPECT_EQ(state->setAnimation(-1, "tap", true), nullptr);
    EXPECT_EQ(state->setAnimation(AnimationState::kMaxTracks, "tap", true), nullptr);
    EXPECT_EQ(playing(), "idle");
    // No frame runs between the two readings, so exact equality is right here.
    EXPECT_EQ(state->current(1)->trackTime, before);
    EXPECT_EQ(state->queuedCount(1), 1);
}

TEST_F(AnimationStateTest, HigherTracksOverrideLowerOnes) {
    state->setAnimation(0, "idle", true);
    state->setAnimation(2, "tap", false);
    // At 1 s the idle is at its far point, x 10, and the tap at its end, 90°.
    run(1);
    EXPECT_NEAR(bone().x, 10, 1e-2);         // only track 0 keys x
    EXPECT_NEAR(bone().rotation, 90, 1e-2);  // only track 2 keys rotation
}
