// Deform keys, user events and mixing between animations, on small skeletons whose
// poses are worked out by hand.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/SkeletonVertices.h"

using namespace engine;
using skeleton_test::load;

namespace {

// A triangle mesh (0,0), (10,0), (0,10) on the root; vertex 1 is keyed to move by
// (5, 5) over one second.
const char* kDeform38 = R"({"skeleton":{"spine":"3.8.99"},"bones":[{"name":"root"}],
    "slots":[{"name":"s","bone":"root","attachment":"m"}],
    "skins":[{"name":"default","attachments":{"s":{"m":{"type":"mesh","uvs":[0,0,1,0,0,1],
        "triangles":[0,1,2],"vertices":[0,0,10,0,0,10]}}}}],
    "animations":{"bend":{"deform":{"default":{"s":{"m":[{},{"time":1,"offset":2,"vertices":[5,5]}]}}}}}})";
// The same mesh and keys in the 4.1 layout: the keys sit in a "deform" timeline under
// "attachments", where the 3.8 document has them directly under "deform".
const char* kDeform41 = R"({"skeleton":{"spine":"4.1.17"},"bones":[{"name":"root"}],
    "slots":[{"name":"s","bone":"root","attachment":"m"}],
    "skins":[{"name":"default","attachments":{"s":{"m":{"type":"mesh","uvs":[0,0,1,0,0,1],
        "triangles":[0,1,2],"vertices":[0,0,10,0,0,10]}}}}],
    "animations":{"bend":{"attachments":{"default":{"s":{"m":{"deform":[{},{"time":1,"offset":2,"vertices":[5,5]}]}}}}}}})";
// Weighted: vertex 1 is bound to the root alone at (10, 0).
const char* kDeformWeighted = R"({"skeleton":{"spine":"3.8.99"},"bones":[{"name":"root"},{"name":"b","parent":"root","x":100}],
    "slots":[{"name":"s","bone":"root","attachment":"m"}],
    "skins":[{"name":"default","attachments":{"s":{"m":{"type":"mesh","uvs":[0,0,1,0,0,1],
        "triangles":[0,1,2],"vertices":[1,0,0,0,1, 1,0,10,0,1, 1,1,-100,10,1]}}}}],
    "animations":{"bend":{"deform":{"default":{"s":{"m":[{},{"time":1,"offset":2,"vertices":[5,5]}]}}}}}})";

// Bone x: "left" keys 10 and rotation 40, "right" keys 30 and y 8.
const char* kTwoMoves = R"({"bones":[{"name":"root"},{"name":"b","parent":"root"}],
    "animations":{"left":{"bones":{"b":{"translate":[{"x":10}],"rotate":[{"angle":40}]}}},
                  "right":{"bones":{"b":{"translate":[{"x":30,"y":8}]}}}}})";

}  // namespace

TEST(SkeletonDeform, AKeyMovesItsVertexPartWayAtHalfTime) {
    // One set of expectations serves all three documents. "offset":2 skips vertex 0's x and y, so
    // 5,5 lands on vertex 1. In the weighted mesh each vertex has a single bone, hence a single
    // x,y pair, and offset 2 still means vertex 1.
    for (const char* doc : {kDeform38, kDeform41, kDeformWeighted}) {
        auto data = load(doc);
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        // The empty first key stands for no offsets at time 0, so at 0.5 s the pose is halfway
        // between (0, 0) and (5, 5), which is (2.5, 2.5).
        data->findAnimation("bend")->apply(pose, 0.5f);
        // World transforms have to be current before the vertices are computed: the weighted
        // vertex 2 is stored as (-100, 10) relative to bone b at x 100, and comes out at (0, 10)
        // through that bone's transform.
        pose.updateWorldTransform();
        std::vector<float> world;
        computeWorldVertices(pose, 0, *pose.slots()[0].attachment, world);
        // The output is a flat x, y list, so vertex n is at 2n and 2n + 1; indices 2 and 3 are
        // vertex 1.
        EXPECT_NEAR(world[2], 12.5f, 1e-4) << doc;   // 10 + 5·0.5
        EXPECT_NEAR(world[3], 2.5f, 1e-4) << doc;
        EXPECT_NEAR(world[4], 0, 1e-4) << doc;       // vertex 2 is not keyed
        EXPECT_NEAR(world[5], 10, 1e-4) << doc;
    }
}

TEST(SkeletonDeform, ChangingTheAttachmentDropsTheOffsets) {
    auto data = load(kDeform38);
    ASSERT_TRUE(data);
    SkeletonPose pose(*data);
    data->findAnimation("bend")->apply(pose, 1);
    // Six floats are x and y for three vertices. The key lists just two values, yet the slot holds
    // a full-length array.
    EXPECT_EQ(pose.slots()[0].deform.size(), 6u);
    const SkeletonAttachment* mesh = pose.slots()[0].attachment;
    // Going by way of null and back leaves the slot with the very mesh it had before, so offsets
    // that survived would bend it again. The change itself has to drop them.
    pose.setAttachment(0, nullptr);
    pose.setAttachment(0, mesh);
    EXPECT_TRUE(pose.slots()[0].deform.empty());
}

TEST(SkeletonEvents, EachKeyFiresOncePerLoopAtItsTimeWithItsPayloads) {
    setLogToStderr(false);
    auto data = load(R"({"bones":[{"name":"root"}],
        "events":{"step":{"int":1,"float":0.5,"string":"left"},"start":{}},
        "animations":{"walk":{"bones":{"root":{"rotate":[{},{"time":1,"angle":10}]}},
            "events":[{"name":"start"},{"time":0.5,"name":"step","int":7}]}}})");
    ASSERT_TRUE(data);
    Ref<SkeletonNode> node = SkeletonNode::createWithData(std::move(data));
    node->setAnimation(0, "walk", true);
    // Events are stored by value, so they can be examined after the callback that delivered them
    // has returned.
    std::vector<std::pair<SkeletonEvent, float>> fired;   // with the step it came in
    std::vector<float> rotations;                         // of the root, as the listener sees it
    float clock = 0;
    // The clock is captured by reference and raised before each advance, so an event is noted with
    // the end of the step that reached it. "start" at time 0 is therefore expected at 0.125, not
    // at 0.
    node->addEventListener(0, [&](const SkeletonEvent& e) {
        fired.emplace_back(e, clock);
        rotations.push_back(node->pose()->bones()[0].rotation);
    });
    node->addEventListener(1, [&](const SkeletonEvent&) { ADD_FAILURE() << "track 1 plays nothing"; });
    // An eighth of a second is exact in binary, so the clock lands on 0.5 and 1.0 without rounding
    // and a key on a step's edge belongs to one definite step.
    for (int i = 0; i < 20; ++i) {   // 2.5 s in steps of 1/8
        clock += 0.125f;
        node->advance(0.125f);
    }
    // "walk" lasts 1 s, by its last rotation key. In 2.5 s "start" comes due at 0, 1 and 2 s and
    // "step" at 0.5, 1.5 and 2.5 s; a key on the seam of the loop must not fire twice or be
    // skipped.
    std::vector<std::pair<std::string, float>> expected = {{"start", 0.125f}, {"step", 0.5f}, {"start", 1.0f},
                                                           {"step", 1.5f},   {"start", 2.0f}, {"step", 2.5f}};
    ASSERT_EQ(fired.size(), expected.size());
    for (size_t i = 0; i < fired.size(); ++i) {
        EXPECT_EQ(fired[i].first.name, expected[i].first) << i;
        EXPECT_FLOAT_EQ(fired[i].second, expected[i].second) << i;
    }
    // The listener runs after the frame is posed: at 0.5 s the root is turned 5°.
    EXPECT_NEAR(rotations[1], 5, 1e-4);
    // The first "step" to fire. Its key gives an int and nothing else, so the 7 replaces the
    // definition's 1 while float and string fall back to the definition.
    const SkeletonEvent& step = fired[1].first;
    EXPECT_EQ(step.intValue, 7);          // the key's own
    EXPECT_FLOAT_EQ(step.floatValue, 0.5f);   // the definition's
    EXPECT_EQ(step.stringValue, "left");
    EXPECT_FLOAT_EQ(step.time, 0.5f);
    EXPECT_EQ(step.track, 0);
}

TEST(SkeletonEvents, AListenerMayChangeTheAnimationItHearsFrom) {
    auto data = load(R"({"bones":[{"name":"root"}],"events":{"done":{}},
        "animations":{"a":{"events":[{"time":0.25,"name":"done"}]},"b":{"bones":{"root":{"translate":[{"x":3}]}}}}})");
    ASSERT_TRUE(data);
    Ref<SkeletonNode> node = SkeletonNode::createWithData(std::move(data));
    node->setAnimation(0, "a", false);
    int heard = 0;
    // The call comes from inside advance(), and the listener replaces the very animation whose
    // event is being delivered. The node has to withstand its track changing at that moment.
    node->addEventListener(0, [&](const SkeletonEvent&) {
        ++heard;
        node->setAnimation(0, "b", true);
    });
    // Four steps make 0.5 s. "done" is due at 0.25 s, in the second step; the two steps after it
    // run with "b" on the track, so the count stays at 1.
    for (int i = 0; i < 4; ++i) node->advance(0.125f);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(node->currentAnimation(0), "b");
}

TEST(SkeletonMixing, CrossfadesByTheMixTimeOfThePair) {
    struct Case {
        const char* label;
        float defaultMix, pairMix;   // pairMix < 0: not set
        float elapsed;               // after "right" was set
        float x, y, rotation;
    } cases[] = {
        // Halfway through a 0.4 s mix: x between 10 and 30, left's rotation halfway
        // back to setup 0, right's y halfway up from setup 0.
        {"halfway by the default", 0.4f, -1, 0.2f, 20, 4, 20},
        {"halfway by the pair's own time", 0, 0.8f, 0.4f, 20, 4, 20},
        {"a pair without mix time switches at once", 0.4f, 0, 0.2f, 30, 8, 0},
        {"done after the mix time", 0.4f, -1, 0.6f, 30, 8, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto data = load(kTwoMoves);
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        AnimationState state(*data);
        state.setDefaultMix(c.defaultMix);
        // A pair time of 0 is a setting of its own and overrides the default mix, as the third
        // case checks; a negative value here leaves the pair unset so that the default applies.
        if (c.pairMix >= 0) state.setMix("left", "right", c.pairMix);
        state.setAnimation(0, "left", true);
        // "left" is posed once before it is replaced, so there is a pose to mix from. Both
        // animations have keys at time 0 alone, which makes their poses constant: what changes
        // over the steps below is the mix weight.
        state.update(0.1f);
        state.apply(pose);
        state.setAnimation(0, "right", true);
        // The small margin keeps rounding in t from adding a step: 0.2 s takes one step, 0.4 s two
        // and 0.6 s three.
        for (float t = 0; t < c.elapsed - 1e-4f; t += 0.2f) {
            state.update(0.2f);
            state.apply(pose);
        }
        EXPECT_NEAR(pose.bones()[1].x, c.x, 1e-3);
        EXPECT_NEAR(pose.bones()[1].y, c.y, 1e-3);
        EXPECT_NEAR(pose.bones()[1].rotation, c.rotation, 1e-3);
    }
}

TEST(SkeletonMixing, TrackAlphaWeighsATracksPose) {
    auto data = load(kTwoMoves);
    ASSERT_TRUE(data);
    SkeletonPose pose(*data);
    AnimationState state(*data);
    state.setAnimation(0, "left", true);
    ASSERT_TRUE(state.setTrackAlpha(0, 0.5f));
    state.update(0.1f);
    state.apply(pose);
    EXPECT_NEAR(pose.bones()[1].x, 5, 1e-4);          // half of 10 from setup 0

    state.setTrackAlpha(0, 1);
    // Track 1 is applied over the result of track 0, not over the setup pose: 10 + (30 - 10) ·
    // 0.25 = 15. From setup it would give 7.5.
    state.setAnimation(1, "right", true);
    state.setTrackAlpha(1, 0.25f);
    state.update(0.1f);
    state.apply(pose);
    EXPECT_NEAR(pose.bones()[1].x, 15, 1e-4);         // a quarter of the way from 10 to 30
    // Nothing plays on track 5, so there is no alpha to set and the call reports false.
    EXPECT_FALSE(state.setTrackAlpha(5, 1));
}

TEST(SkeletonDeform, ALinkedMeshPlaysItsParentsKeysUnlessToldNotTo) {
    // The slot shows "copy", whose geometry comes from "m", while the keys name "m". With "deform"
    // true they reach the copy and vertex 1 goes from x 10 to 15; with false it stays at 10.
    for (const bool inherit : {true, false}) {
        auto data = load(std::string(R"({"skeleton":{"spine":"3.8.99"},"bones":[{"name":"root"}],
            "slots":[{"name":"s","bone":"root","attachment":"copy"}],
            "skins":[{"name":"default","attachments":{"s":{
                "m":{"type":"mesh","uvs":[0,0,1,0,0,1],"triangles":[0,1,2],"vertices":[0,0,10,0,0,10]},
                "copy":{"type":"linkedmesh","parent":"m","deform":)") + (inherit ? "true" : "false") + R"(}}}}],
            "animations":{"bend":{"deform":{"default":{"s":{"m":[{"offset":2,"vertices":[5,5]}]}}}}}})");
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        // The single key is at time 0, so its offsets apply in full here with nothing to
        // interpolate.
        data->findAnimation("bend")->apply(pose, 0);
        pose.updateWorldTransform();
        std::vector<float> world;
        computeWorldVertices(pose, 0, *pose.slots()[0].attachment, world);
        EXPECT_NEAR(world[2], inherit ? 15 : 10, 1e-4) << inherit;
    }
}

TEST(SkeletonMixing, AQueuedAnimationFadesInToBeFullyOnWhenTheLastOneEnds) {
    // "left" lasts 1 s (a key at 1); "right" is queued after it with a 0.4 s mix: it
    // starts at 0.6 s and is fully in at 1 s.
    auto data = load(R"({"bones":[{"name":"root"},{"name":"b","parent":"root"}],
        "animations":{"left":{"bones":{"b":{"translate":[{"x":10},{"time":1,"x":10}]}}},
                      "right":{"bones":{"b":{"translate":[{"x":30}]}}}}})");
    ASSERT_TRUE(data);
    SkeletonPose pose(*data);
    AnimationState state(*data);
    state.setMix("left", "right", 0.4f);
    state.setAnimation(0, "left", false);
    // A delay of 0 means "after the one before", less the mix time: 1 - 0.4 = 0.6 s. Without that
    // overlap "left" would end before the fade began.
    state.addAnimation(0, "right", true, 0);
    std::vector<float> xs;
    // xs[i] holds bone x after (i + 1) · 0.1 s, so index 5 is 0.6 s and index 9 is 1.0 s.
    for (int i = 0; i < 12; ++i) {   // 1.2 s in steps of 0.1
        state.update(0.1f);
        state.apply(pose);
        xs.push_back(pose.bones()[1].x);
    }
    EXPECT_NEAR(xs[5], 10, 1e-3);        // 0.6 s: still all "left"
    EXPECT_EQ(state.current(0)->animation->name(), "right");
    // A quarter of the mix has passed: 10 + 20 · 0.25 = 15. Two steps later it is three quarters,
    // 10 + 20 · 0.75 = 25.
    EXPECT_NEAR(xs[6], 15, 1e-3);        // 0.7 s: 0.1 of 0.4 s faded in
    EXPECT_NEAR(xs[8], 25, 1e-3);        // 0.9 s: 0.3 of 0.4 s
    EXPECT_NEAR(xs[9], 30, 1e-3);        // 1.0 s: all "right"
}

TEST(SkeletonMixing, WhatOnlyTheOldAnimationKeyedGoesBackToSetup) {
    // "idle" holds bone x at 10 and the slot's alpha at 0; "tap" keys only the
    // rotation. Setup: x 0, alpha 1. The game clears the track before "tap".
    const char* doc = R"({"bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b"}],
        "animations":{"idle":{"bones":{"b":{"translate":[{"x":10},{"time":2,"x":10}]}},
                              "slots":{"s":{"color":[{"color":"ffffff00"}]}}},
                      "tap":{"bones":{"b":{"rotate":[{"angle":0},{"time":1,"angle":90}]}}}}})";
    // At 0.2 s "tap" itself has reached 18°, and a mix weight of a half brings that to the 9°
    // expected. Without a mix, 9° is simply its angle after one step of 0.1 s.
    struct Case {
        const char* label;
        bool clearFirst;
        float mix;
        int steps;                 // of 0.1 s after "tap" was set
        float x, alpha, rotation;  // "tap" turns 9° per step, weighed in by the mix
    } cases[] = {
        {"replaced without a mix: setup at once", false, 0, 1, 0, 1, 9},
        {"cleared, then replaced without a mix: setup at once", true, 0, 1, 0, 1, 9},
        {"replaced with a 0.4 s mix: halfway back at 0.2 s", false, 0.4f, 2, 5, 0.5f, 9},
        {"cleared, then replaced with a mix: halfway back at 0.2 s", true, 0.4f, 2, 5, 0.5f, 9},
        {"cleared, then replaced with a mix: setup once the mix is over", true, 0.4f, 5, 0, 1, 45},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto data = load(doc);
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        AnimationState state(*data);
        state.setMix("idle", "tap", c.mix);
        // Track 1 is used with nothing on track 0, so no lower track poses the bone: the values
        // must return to setup by themselves.
        state.setAnimation(1, "idle", true);
        state.update(0.1f);
        state.apply(pose);
        // Makes sure "idle" really moved the bone; otherwise finding x at 0 later would prove
        // nothing.
        ASSERT_NEAR(pose.bones()[0].x, 10, 1e-4);
        // Clearing must not lose what "idle" had keyed. The cleared cases expect the same numbers
        // as the plain replacements, so the next animation on the track still has to mix out of
        // the old pose.
        if (c.clearFirst) state.clearTracks();
        state.setAnimation(1, "tap", false);
        // "tap" lasts 1 s and the longest case runs 0.5 s, so the queued "idle" does not start
        // within the checks.
        state.addAnimation(1, "idle", true, 0);
        for (int i = 0; i < c.steps; ++i) {
            state.update(0.1f);
            state.apply(pose);
        }
        EXPECT_NEAR(pose.bones()[0].x, c.x, 1e-3);
        EXPECT_NEAR(pose.slots()[0].color.a, c.alpha, 1e-3);
        EXPECT_NEAR(pose.bones()[0].rotation, c.rotation, 1e-3);
    }
}

TEST(SkeletonMixing, AClearedTrackKeepsItsPoseUntilSomethingReplacesIt) {
    auto data = load(kTwoMoves);
    ASSERT_TRUE(data);
    SkeletonPose pose(*data);
    AnimationState state(*data);
    state.setAnimation(1, "left", true);
    state.update(0.1f);
    state.apply(pose);
    state.clearTracks();
    // Several further frames are applied with no animation playing, to show that the pose is held
    // and does not slip back to setup after the first one.
    for (int i = 0; i < 3; ++i) {
        state.update(0.1f);
        state.apply(pose);
    }
    EXPECT_NEAR(pose.bones()[1].x, 10, 1e-4);
    EXPECT_NEAR(pose.bones()[1].rotation, 40, 1e-4);
    // An animation on another track leaves the cleared one's pose alone.
    state.setAnimation(2, "right", true);
    // No mix time is set, so "right" takes over x at once. It keys no rotation, and being on track
    // 2 it doesn't replace what track 1 held, so the 40° stays.
    state.update(0.1f);
    state.apply(pose);
    EXPECT_NEAR(pose.bones()[1].x, 30, 1e-4);
    EXPECT_NEAR(pose.bones()[1].rotation, 40, 1e-4);
}
