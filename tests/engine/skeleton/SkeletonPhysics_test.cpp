// Physics constraints on a bob hanging from a root: a spring's period and damping, a
// bone at rest staying at rest, wind and gravity pushing one way, the limit, the mix,
// and the reset on the setup pose. Expected numbers come from the spring itself:
// damping d kept per step of h is a drag of γ = -ln d / h, so the period is
// 2π / √(strength / mass - γ² / 4) and each swing d^(period / 2h) of the one before.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonNode.h"
#include "engine/skeleton/SkeletonPose.h"

using namespace engine;
using skeleton_test::load;

namespace {

constexpr float kStep = 1.0f / 60;
constexpr float kPi = 3.14159265358979f;

// The bob (bone 1, length 10) hangs from the root, pointing `rotation` degrees.
std::unique_ptr<SkeletonData> rig(const std::string& physics, float rotation = -90) {
    return load(R"({"skeleton":{"spine":"4.2.22"},"bones":[{"name":"root"},
        {"name":"bob","parent":"root","length":10,"rotation":)" +
                std::to_string(rotation) + R"(}],
        "physics":[{"name":"spring","bone":"bob",)" +
                physics + "}]}");
}

float period(float strength, float mass, float damping) {
    const float drag = -std::log(damping) / kStep;
    return 2 * kPi / std::sqrt(strength / mass - drag * drag / 4);
}
float swingRatio(float strength, float mass, float damping) {
    return std::pow(damping, period(strength, mass, damping) / (2 * kStep));
}

float angleOf(const SkeletonBonePose& b) { return std::atan2(b.c, b.a) * 180 / kPi; }

void frame(SkeletonPose& pose) {
    pose.advancePhysics(kStep);
    pose.updateWorldTransform();
}

// Carries the root 1 unit to the right in one frame, then records `sample` each frame.
template <class Sample>
std::vector<float> kicked(SkeletonPose& pose, float seconds, Sample sample) {
    frame(pose);
    pose.bones()[0].x = 1;
    std::vector<float> samples;
    for (int i = 0, n = int(seconds / kStep); i < n; ++i) {
        frame(pose);
        samples.push_back(sample(pose));
    }
    return samples;
}

// Times between upward zero crossings, and the ratios of successive peaks.
std::vector<float> periods(const std::vector<float>& v) {
    std::vector<float> ups, out;
    for (size_t i = 1; i < v.size(); ++i)
        if (v[i - 1] < 0 && v[i] >= 0) ups.push_back((float(i) - v[i] / (v[i] - v[i - 1])) * kStep);
    for (size_t i = 1; i < ups.size(); ++i) out.push_back(ups[i] - ups[i - 1]);
    return out;
}
std::vector<float> peakRatios(const std::vector<float>& v) {
    std::vector<float> peaks, out;
    for (size_t i = 1; i + 1 < v.size(); ++i)
        if (v[i] > 0 && v[i] > v[i - 1] && v[i] >= v[i + 1]) peaks.push_back(v[i]);
    for (size_t i = 1; i < peaks.size(); ++i) out.push_back(peaks[i] / peaks[i - 1]);
    return out;
}

}  // namespace

TEST(SkeletonPhysics, ASpringSwingsWithThePeriodAndDecayOfItsSettings) {
    struct Case {
        const char* label;
        const char* physics;
        bool turning;         // the rotate channel, else x
        float period, ratio;  // per swing
    } cases[] = {
        {"x, strength 100: 0.628 s", R"("x":1,"strength":100,"damping":1)", false, 2 * kPi / 10, 1},
        {"x, strength 25: 1.257 s", R"("x":1,"strength":25,"damping":1)", false, 2 * kPi / 5, 1},
        {"x, mass 4: 1.257 s", R"("x":1,"strength":100,"mass":4,"damping":1)", false, 2 * kPi / 5,
         1},
        {"rotate, strength 100: 0.628 s", R"("rotate":1,"strength":100,"damping":1)", true,
         2 * kPi / 10, 1},
        {"x, damping 0.99: each swing 0.83 of the last", R"("x":1,"strength":100,"damping":0.99)",
         false, period(100, 1, 0.99f), swingRatio(100, 1, 0.99f)},
        {"rotate, damping 0.97: each swing 0.56 of the last",
         R"("rotate":1,"strength":100,"damping":0.97)", true, period(100, 1, 0.97f),
         swingRatio(100, 1, 0.97f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto data = rig(c.physics);
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        // Offsets from where the bob is carried: x 1, pointing -90°.
        const std::vector<float> swing = kicked(pose, 6, [&](const SkeletonPose& p) {
            return c.turning ? angleOf(p.bones()[1]) + 90 : p.bones()[1].worldX - 1;
        });
        const std::vector<float> swings = periods(swing);
        ASSERT_GE(swings.size(), 3u);
        for (float t : swings) EXPECT_NEAR(t, c.period, c.period * 0.01f);
        const std::vector<float> ratios = peakRatios(swing);
        ASSERT_GE(ratios.size(), 2u);
        for (float r : ratios) EXPECT_NEAR(r, c.ratio, 0.01f);
    }
}

TEST(SkeletonPhysics, ABoneAtRestStaysAtRest) {
    auto data = rig(R"("x":1,"y":1,"rotate":1,"scaleX":1,"shearX":1,"damping":0.9)");
    ASSERT_TRUE(data);
    SkeletonPose pose(*data);
    const SkeletonBonePose setup = pose.bones()[1];
    for (int i = 0; i < 120; ++i) frame(pose);
    const SkeletonBonePose& b = pose.bones()[1];
    EXPECT_FLOAT_EQ(b.worldX, setup.worldX);
    EXPECT_FLOAT_EQ(b.worldY, setup.worldY);
    EXPECT_FLOAT_EQ(b.a, setup.a);
    EXPECT_FLOAT_EQ(b.b, setup.b);
    EXPECT_FLOAT_EQ(b.c, setup.c);
    EXPECT_FLOAT_EQ(b.d, setup.d);
}

TEST(SkeletonPhysics, WindAndGravityPushOneWayAndSettle) {
    // Strength 100, mass 1: a steady push p settles at an offset p / 100. Across a
    // bone of length 10 it turns it by p / 10 / 100 radians.
    struct Case {
        const char* label;
        const char* physics;
        float rotation;        // of the bob
        float dx, dy, turned;  // settled offsets of the bob's origin and its angle (degrees)
    } cases[] = {
        {"wind moves it right", R"("x":1,"y":1,"wind":50)", -90, 0.5f, 0, 0},
        {"gravity moves it down", R"("x":1,"y":1,"gravity":30)", -90, 0, -0.3f, 0},
        {"wind turns a standing bone to the right", R"("rotate":1,"wind":50)", 90, 0, 0,
         -0.05f * 180 / kPi},
        {"gravity turns a level bone down", R"("rotate":1,"gravity":20)", 0, 0, 0,
         -0.02f * 180 / kPi},
        {"gravity along a hanging bone does not turn it", R"("rotate":1,"gravity":20)", -90, 0, 0,
         0},
        {"no mix, no push", R"("x":1,"rotate":1,"wind":50,"mix":0)", 90, 0, 0, 0},
        {"half the weight, half the push", R"("x":0.5,"wind":50)", -90, 0.25f, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto data = rig(std::string(c.physics) + R"(,"damping":0.9)", c.rotation);
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        const SkeletonBonePose setup = pose.bones()[1];
        for (int i = 0; i < 600; ++i) frame(pose);
        const SkeletonBonePose& b = pose.bones()[1];
        EXPECT_NEAR(b.worldX - setup.worldX, c.dx, 1e-3);
        EXPECT_NEAR(b.worldY - setup.worldY, c.dy, 1e-3);
        EXPECT_NEAR(angleOf(b) - c.rotation, c.turned, 1e-3);
    }
}

TEST(SkeletonPhysics, TheLimitCapsHowMuchAJumpPushes) {
    // Carried 1 unit in one step of 1/60 s: 60 units/s. A limit of 30 counts half.
    for (const auto& [limit, offset] : {std::pair{5000.0f, -1.0f}, std::pair{30.0f, -0.5f}}) {
        auto data = rig(R"("x":1,"strength":0,"damping":1,"limit":)" + std::to_string(limit));
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        const std::vector<float> x =
            kicked(pose, kStep, [](const SkeletonPose& p) { return p.bones()[1].worldX - 1; });
        EXPECT_NEAR(x[0], offset, 1e-4) << limit;
    }
}

TEST(SkeletonPhysics, TheSetupPoseStopsTheSwingAndChildrenFollowTheBone) {
    auto data = load(R"({"skeleton":{"spine":"4.2.22"},"bones":[{"name":"root"},
        {"name":"bob","parent":"root","length":10,"rotation":-90},{"name":"tip","parent":"bob","x":10}],
        "physics":[{"name":"spring","bone":"bob","x":1,"rotate":1,"damping":1}]})");
    ASSERT_TRUE(data);
    SkeletonPose pose(*data);
    kicked(pose, 0.1f, [](const SkeletonPose&) { return 0.0f; });
    const SkeletonBonePose& bob = pose.bones()[1];
    ASSERT_GT(std::abs(bob.worldX - 1), 0.01f);
    // The tip hangs at the end of the bob wherever the spring has it.
    EXPECT_NEAR(pose.bones()[2].worldX, bob.worldX + bob.a * 10, 1e-4);
    EXPECT_NEAR(pose.bones()[2].worldY, bob.worldY + bob.c * 10, 1e-4);

    pose.setToSetupPose();  // the root is back at 0 too: no jump is counted
    for (int i = 0; i < 60; ++i) frame(pose);
    EXPECT_NEAR(pose.bones()[1].worldX, 0, 1e-6);
    EXPECT_NEAR(angleOf(pose.bones()[1]), -90, 1e-4);
    EXPECT_NEAR(pose.bones()[2].worldY, -10, 1e-4);
}

TEST(SkeletonPhysics, TheNodesUpdateDrivesTheSimulationInFixedSteps) {
    // "carry" moves the root 10 to the right over 0.1 s; the bob lags behind it.
    auto data = load(R"({"skeleton":{"spine":"4.2.22"},"bones":[{"name":"root"},
        {"name":"bob","parent":"root","length":10,"rotation":-90}],
        "physics":[{"name":"spring","bone":"bob","x":1,"damping":0.9,"fps":30}],
        "animations":{"carry":{"bones":{"root":{"translate":[{},{"time":0.1,"x":10}]}}}}})");
    ASSERT_TRUE(data);
    Ref<SkeletonNode> node = SkeletonNode::createWithData(std::move(data));
    node->setAnimation(0, "carry", false);
    node->advance(1.0f / 120);  // under one step of 1/30 s: nothing simulated yet
    EXPECT_FLOAT_EQ(node->pose()->bones()[1].worldX, node->pose()->bones()[0].worldX);
    for (int i = 0; i < 11; ++i) node->advance(1.0f / 120);  // 0.1 s
    EXPECT_LT(node->pose()->bones()[1].worldX, 10 - 0.5f) << "lags behind the root";
    for (int i = 0; i < 600; ++i) node->advance(1.0f / 120);
    EXPECT_NEAR(node->pose()->bones()[1].worldX, 10, 1e-3) << "and settles under it";
}

TEST(SkeletonPhysics, KeysSetTheSpringSettingsOfOneConstraintOrOfAll) {
    auto data = load(R"({"skeleton":{"spine":"4.2.22"},"bones":[{"name":"root"},
        {"name":"a","parent":"root","length":10},{"name":"b","parent":"root","length":10}],
        "physics":[{"name":"pa","bone":"a","x":1},{"name":"pb","bone":"b","x":1,"strength":50}],
        "animations":{"gust":{"physics":{
            "pa":{"wind":[{"value":20},{"time":1,"value":60}],"reset":[{"time":2}]},
            "":{"strength":[{"value":80}]}}}}})");
    ASSERT_TRUE(data);
    const SkeletonAnimation* gust = data->findAnimation("gust");
    ASSERT_TRUE(gust);
    EXPECT_FLOAT_EQ(gust->duration(), 2) << "the reset key counts";
    SkeletonPose pose(*data);
    gust->apply(pose, 0.5f);
    EXPECT_FLOAT_EQ(pose.physics()[0].wind, 40);
    EXPECT_FLOAT_EQ(pose.physics()[1].wind, 0);
    EXPECT_FLOAT_EQ(pose.physics()[0].strength, 80);
    EXPECT_FLOAT_EQ(pose.physics()[1].strength, 80);
    pose.setToSetupPose();
    EXPECT_FLOAT_EQ(pose.physics()[0].wind, 0);
    EXPECT_FLOAT_EQ(pose.physics()[1].strength, 50);

    std::string error;
    EXPECT_FALSE(
        skeleton_test::readJson(R"({"skeleton":{"spine":"4.2.22"},"bones":[{"name":"root"}],
        "animations":{"gust":{"physics":{"nope":{"wind":[{"value":1}]}}}}})",
                                &error));
    EXPECT_NE(error.find("physics constraint 'nope' not found"), std::string::npos) << error;
}

TEST(SkeletonPhysics, AResetKeyPutsTheSpringAtRestWhenThePlayPassesIt) {
    auto animated = load(R"({"skeleton":{"spine":"4.2.22"},"bones":[{"name":"root"},
        {"name":"bob","parent":"root","length":10,"rotation":-90}],
        "physics":[{"name":"spring","bone":"bob","x":1,"damping":1}],
        "animations":{"calm":{"physics":{"spring":{"reset":[{"time":0.5}]}}}}})");
    ASSERT_TRUE(animated);
    SkeletonPose pose(*animated);
    AnimationState state(*animated);
    state.setAnimation(0, "calm", false);
    std::vector<float> offsets;
    for (int i = 0; i < 60; ++i) {
        state.update(kStep);
        state.apply(pose);
        if (i == 1) pose.bones()[0].x = 1;  // the kick
        pose.advancePhysics(kStep);
        pose.updateWorldTransform();
        offsets.push_back(pose.bones()[1].worldX - 1);
    }
    const float before =
        *std::max_element(offsets.begin() + 2, offsets.begin() + 28,
                          [](float l, float r) { return std::abs(l) < std::abs(r); });
    EXPECT_GT(std::abs(before), 0.5f) << "swinging until 0.5 s";
    for (size_t i = 30; i < offsets.size(); ++i) EXPECT_FLOAT_EQ(offsets[i], 0) << i;
}

TEST(SkeletonPhysics, ASpringTooStiffForItsStepStaysBounded) {
    // √(1e7) · 1/60 ≈ 53 radians a step: followed as given, each swing would be wider.
    auto data = rig(R"("x":1,"rotate":1,"strength":10000000,"damping":1)");
    ASSERT_TRUE(data);
    SkeletonPose pose(*data);
    const std::vector<float> x =
        kicked(pose, 5, [](const SkeletonPose& p) { return p.bones()[1].worldX - 1; });
    const auto widest = [&](size_t from, size_t to) {
        float most = 0;
        for (size_t i = from; i < to; ++i) most = std::max(most, std::abs(x[i]));
        return most;
    };
    EXPECT_LT(widest(0, 60), 5) << "a kick of 1";
    EXPECT_LE(widest(x.size() - 60, x.size()), widest(0, 60) * 1.01f) << "the swing does not grow";
    const SkeletonBonePose& b = pose.bones()[1];
    EXPECT_TRUE(std::isfinite(b.a + b.b + b.c + b.d));
}
