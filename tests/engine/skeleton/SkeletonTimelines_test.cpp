// Curves and timelines: bezier sampling, the ±180 rotate wrap, colours, draw order.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/DrawOrderTimeline.h"
#include "engine/skeleton/SkeletonCurve.h"
#include "engine/skeleton/SkeletonPose.h"

using namespace engine;
using skeleton_test::readJson;

TEST(SkeletonCurve, BezierAtKnownPoints) {
    // 0.18447 comes from a curve cut into ten straight pieces, not from the exact bezier, which
    // gives about 0.1824 and would miss the tolerance. The pieces meet at (0.176, 0.104) and
    // (0.279, 0.216), and 0.25 lies about 0.718 of the way between them. Inputs of -1 and 2 clamp
    // to the ends.
    const SkeletonCurve ease = SkeletonCurve::bezier(0.25f, 0, 0.75f, 1);
    struct { float p, q; } points[] = {
        {0, 0}, {0.25f, 0.18447f}, {0.5f, 0.5f}, {0.75f, 0.81553f}, {1, 1}, {-1, 0}, {2, 1}};
    for (const auto& pt : points) EXPECT_NEAR(ease.apply(pt.p), pt.q, 1e-4) << pt.p;
    EXPECT_FLOAT_EQ(SkeletonCurve::linear().apply(0.3f), 0.3f);
    EXPECT_FLOAT_EQ(SkeletonCurve::stepped().apply(0.99f), 0);
}

namespace {

// One bone "b" with a setup rotation of 10° and a "spin" animation given by `keys`.
std::unique_ptr<SkeletonData> spinDocument(const std::string& version, const std::string& keys) {
    std::string error;
    auto data = readJson(R"({"skeleton":{"spine":")" + version + R"("},
        "bones":[{"name":"b","rotation":10}],
        "animations":{"spin":{"bones":{"b":{"rotate":)" + keys + "}}}}}", &error);
    // An ASSERT cannot be used in a function that returns a value, so a failed read is reported
    // here and each caller asserts on the pointer before using it.
    EXPECT_TRUE(data) << error;
    return data;
}

// Each call poses a fresh skeleton, so no sample depends on an earlier one. The result includes
// the 10° of the setup pose.
float rotationAt(const SkeletonData& data, float time) {
    SkeletonPose pose(data);
    data.findAnimation("spin")->apply(pose, time);
    return pose.bones()[0].rotation;
}

}  // namespace

TEST(SkeletonTimelines, RotateTakesTheShortWayAcrossTheWrap) {
    // Going from 170 to -170 is -340 as written, which wraps to +20. A quarter of the way is 175
    // and halfway is 180.
    auto data = spinDocument("3.6.53", R"([{"time":0,"angle":170},{"time":1,"angle":-170}])");
    ASSERT_TRUE(data);
    EXPECT_NEAR(rotationAt(*data, 0.5f), 190, 1e-3);   // 180 from the keys + 10 setup
    EXPECT_NEAR(rotationAt(*data, 0.25f), 185, 1e-3);
    EXPECT_NEAR(rotationAt(*data, 1.5f), -160, 1e-3);  // holds the last key
    // 4.x files carry unwrapped angles and interpolate them directly.
    auto raw = spinDocument("4.1.20", R"([{"value":170},{"time":1,"value":-170}])");
    ASSERT_TRUE(raw);
    // Without the wrap the midpoint of 170 and -170 is 0, leaving just the setup rotation.
    EXPECT_NEAR(rotationAt(*raw, 0.5f), 10, 1e-3);
}

TEST(SkeletonTimelines, BezierCurveSyntaxesAgree) {
    // One curve in three notations. The first two give control points as fractions of the key
    // span, and the 3.8 form leaves out c2 and c4, which default to 0 and 1. The 4.1 form uses
    // real times and values: 0.25 and 0.75 of 2 s are 0.5 and 1.5, and the full value is 100.
    struct { const char* version; const char* keys; } forms[] = {
        {"3.6.53", R"([{"time":0,"angle":0,"curve":[0.25,0,0.75,1]},{"time":2,"angle":100}])"},
        {"3.8.99", R"([{"curve":0.25,"c3":0.75},{"time":2,"angle":100}])"},
        {"4.1.20", R"([{"curve":[0.5,0,1.5,100]},{"time":2,"value":100}])"},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.version);
        auto data = spinDocument(f.version, f.keys);
        ASSERT_TRUE(data);
        // 0.5 s is a quarter of the 2 s span, so this is the 0.18447 of the curve test times 100.
        EXPECT_NEAR(rotationAt(*data, 0.5f), 10 + 18.447f, 1e-2);
        EXPECT_NEAR(rotationAt(*data, 1.0f), 10 + 50, 1e-2);
    }
}

TEST(SkeletonTimelines, BeforeTheFirstKeyIsTheSetupValue) {
    auto data = spinDocument("3.6.53", R"([{"time":1,"angle":45},{"time":2,"angle":90}])");
    ASSERT_TRUE(data);
    // The first key's 45 must not leak back to earlier times.
    EXPECT_NEAR(rotationAt(*data, 0.5f), 10, 1e-4);
    EXPECT_NEAR(rotationAt(*data, 1.5f), 10 + 67.5f, 1e-3);
}

TEST(SkeletonTimelines, SlotColourReplacesAndAttachmentSteps) {
    std::string error;
    auto data = readJson(R"({"bones":[{"name":"b"}],
        "slots":[{"name":"s","bone":"b","color":"ff000080","attachment":"a"}],
        "skins":{"default":{"s":{"a":{"width":1,"height":1},"c":{"width":2,"height":2}}}},
        "animations":{"go":{"slots":{"s":{
            "color":[{"time":0,"color":"00000000"},{"time":1,"color":"ffffffff"}],
            "attachment":[{"time":0.5,"name":"c"},{"time":0.8,"name":null}]}}}}})",
                         &error);
    ASSERT_TRUE(data) << error;
    SkeletonPose pose(*data);
    const SkeletonAnimation* go = data->findAnimation("go");
    // A quarter of the way from all zeros to all ones gives 0.25 in each channel. The setup red of
    // 1 plays no part, since colour keys replace it rather than add to it. The attachment is still
    // the setup one, as its first key is at 0.5 s.
    go->apply(pose, 0.25f);
    EXPECT_NEAR(pose.slots()[0].color.r, 0.25f, 1e-4);
    EXPECT_NEAR(pose.slots()[0].color.a, 0.25f, 1e-4);
    EXPECT_EQ(pose.slots()[0].attachment, data->defaultSkin()->find(0, "a"));
    go->apply(pose, 0.6f);
    EXPECT_EQ(pose.slots()[0].attachment, data->defaultSkin()->find(0, "c"));
    go->apply(pose, 0.9f);
    // A key with a null name empties the slot.
    EXPECT_EQ(pose.slots()[0].attachment, nullptr);
    go->resetToSetup(pose);
    EXPECT_EQ(pose.slots()[0].color, (SkeletonColor{1, 0, 0, 128 / 255.0f}));
    EXPECT_EQ(pose.slots()[0].attachment, data->defaultSkin()->find(0, "a"));
}

TEST(SkeletonTimelines, DrawOrderFromOffsets) {
    struct { std::vector<std::pair<int, int>> offsets; std::vector<int> order; } cases[] = {
        {{{0, 2}}, {1, 2, 0, 3}},            // A moved two places up: B, C, A, D
        {{{3, -3}}, {3, 0, 1, 2}},
        {{{1, 1}, {2, -2}}, {2, 0, 1, 3}},
        {{{0, 9}}, {}},                       // off the end: not an order
    };
    // Each pair is a slot and its shift. Shifted slots take their places first and the others fill
    // the gaps in order: with {1, 1} and {2, -2}, slot 1 goes to place 2 and slot 2 to place 0, so
    // slots 0 and 3 get places 1 and 3.
    for (const auto& c : cases) EXPECT_EQ(DrawOrderTimeline::orderFromOffsets(4, c.offsets), c.order);
}
