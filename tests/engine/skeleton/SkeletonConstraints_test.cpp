// IK, transform and path constraints, and skin-only bones and constraints, against
// poses worked out by hand (law of cosines, angles of copied axes, arc lengths).
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/SkeletonPose.h"

using namespace engine;
using skeleton_test::load;

namespace {

float angleOf(const SkeletonBonePose& b) { return std::atan2(b.c, b.a) * 57.29578f; }

// Upper arm (length 10) at the origin, forearm (length 10) at its end, a target bone.
std::string armDocument(const std::string& target, const std::string& ik) {
    return R"({"bones":[{"name":"root"},{"name":"upper","parent":"root","length":10},
        {"name":"lower","parent":"upper","x":10,"length":10},
        {"name":"target","parent":"root",)" + target + R"(}],
        "ik":[{"name":"arm","bones":["upper","lower"],"target":"target")" + ik + "}]}";
}

struct TwoBoneCase {
    const char* label;
    const char* target;
    const char* ik;
    float elbowX, elbowY, tipX, tipY;
};

// Target (10, 10): distance √200, cos A = (100 + 200 − 100) / (2·10·√200) → A = 45°,
// the target direction is 45°, so the elbow sits at 0° (bend +) or 90° (bend −).
// Out of reach (30, 0) the arm lies straight, unless stretch scales it to 1.5.
// Softness 4 at full reach 20: eased reach 16 + 4·(1 − (1 − 4/8)²) = 19.
const TwoBoneCase kTwoBoneCases[] = {
    {"bend positive", R"("x":10,"y":10)", "", 10, 0, 10, 10},
    {"bend negative", R"("x":10,"y":10)", R"(,"bendPositive":false)", 0, 10, 10, 10},
    {"out of reach lies straight", R"("x":30)", "", 10, 0, 20, 0},
    {"stretch reaches far targets", R"("x":30)", R"(,"stretch":true)", 15, 0, 30, 0},
    {"softness eases near full reach", R"("x":20)", R"(,"softness":4)", -1, -1, 19, 0},
};

}  // namespace

TEST(SkeletonIk, TwoBoneChainsPutTheElbowWhereTheLawOfCosinesDoes) {
    for (const auto& c : kTwoBoneCases) {
        SCOPED_TRACE(c.label);
        auto data = load(armDocument(c.target, c.ik));
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        pose.updateWorldTransform();
        const SkeletonBonePose& lower = pose.bones()[2];
        const float tipX = lower.worldX + lower.a * 10, tipY = lower.worldY + lower.c * 10;
        EXPECT_NEAR(tipX, c.tipX, 0.01);
        EXPECT_NEAR(tipY, c.tipY, 0.01);
        if (c.elbowX >= 0) {
            EXPECT_NEAR(lower.worldX, c.elbowX, 0.01);
            EXPECT_NEAR(lower.worldY, c.elbowY, 0.01);
        }
    }
}

TEST(SkeletonIk, OneBoneTurnsToItsTargetByTheMix) {
    struct Case {
        const char* ik;
        float targetY;
        float angle, scaleX, scaleY;   // world, of the 10-long arm
    } cases[] = {
        {R"("mix":1)", 20, 90, 1, 1},
        {R"("mix":0.5)", 20, 45, 1, 1},
        // 20 away: stretch doubles the length; uniform scales the width with it.
        {R"("stretch":true)", 20, 90, 2, 1},
        {R"("stretch":true,"uniform":true)", 20, 90, 2, 2},
        {R"("stretch":true,"mix":0.5)", 20, 45, 1.5f, 1},
        // 5 away: compress halves it; stretch alone leaves a near target be.
        {R"("compress":true)", 5, 90, 0.5f, 1},
        {R"("stretch":true)", 5, 90, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ik);
        auto data = load(std::string(R"({"bones":[{"name":"root"},{"name":"arm","parent":"root","length":10},
            {"name":"t","parent":"root","y":)") + std::to_string(c.targetY) +
                         R"(}],"ik":[{"name":"aim","bones":["arm"],"target":"t",)" + c.ik + "}]}");
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        pose.updateWorldTransform();
        const SkeletonBonePose& arm = pose.bones()[1];
        EXPECT_NEAR(angleOf(arm), c.angle, 1e-3);
        EXPECT_NEAR(std::hypot(arm.a, arm.c), c.scaleX, 1e-4);
        EXPECT_NEAR(std::hypot(arm.b, arm.d), c.scaleY, 1e-4);
        EXPECT_FLOAT_EQ(arm.scaleX, 1) << "the local value animations write stays untouched";
    }
}

TEST(SkeletonTransformConstraint, CopiesTheTargetsRotation) {
    struct Case {
        const char* constraint;
        float angle, x;
    } cases[] = {
        // The target is turned 30°; the head sits at x 5, turned 0°.
        {R"("mixX":0,"mixY":0,"mixScaleX":0,"mixShearY":0)", 30, 5},
        {R"("rotation":10,"mixX":0,"mixY":0,"mixScaleX":0,"mixShearY":0)", 40, 5},
        {R"("mixRotate":0.5,"mixX":0,"mixY":0,"mixScaleX":0,"mixShearY":0)", 15, 5},
        // 3.8 names: translate copies the target's position (the origin) too.
        {R"("rotateMix":1,"translateMix":1,"scaleMix":0,"shearMix":0)", 30, 0},
        // Local and relative: the head's own 10° plus the target's 30°.
        {R"("local":true,"relative":true,"mixX":0,"mixY":0,"mixScaleX":0,"mixShearY":0)", 40, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.constraint);
        const bool relative = std::string(c.constraint).find("relative") != std::string::npos;
        auto data = load(std::string(R"({"bones":[{"name":"root"},{"name":"aim","parent":"root","rotation":30},
            {"name":"head","parent":"root","x":5)") + (relative ? R"(,"rotation":10)" : "") +
                         R"(}],"transform":[{"name":"look","bones":["head"],"target":"aim",)" + c.constraint + "}]}");
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        pose.updateWorldTransform();
        EXPECT_NEAR(angleOf(pose.bones()[2]), c.angle, 1e-3);
        EXPECT_NEAR(pose.bones()[2].worldX, c.x, 1e-3);
    }
}

TEST(SkeletonConstraints, RunInTheirOrderSoALaterOneSeesAnEarlierOnesResult) {
    // IK turns "arm" to 90°; the transform constraint copies arm's rotation to "copy".
    const auto doc = [](int ikOrder, int transformOrder) {
        return R"({"bones":[{"name":"root"},{"name":"arm","parent":"root","length":10},
            {"name":"t","parent":"root","y":20},{"name":"copy","parent":"root"}],
            "ik":[{"name":"aim","order":)" + std::to_string(ikOrder) + R"(,"bones":["arm"],"target":"t"}],
            "transform":[{"name":"follow","order":)" + std::to_string(transformOrder) +
               R"(,"bones":["copy"],"target":"arm","mixX":0,"mixY":0,"mixScaleX":0,"mixShearY":0}]})";
    };
    for (const auto& [ik, transform, angle] : {std::tuple{0, 1, 90.0f}, std::tuple{1, 0, 0.0f}}) {
        auto data = load(doc(ik, transform));
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        pose.updateWorldTransform();
        EXPECT_NEAR(angleOf(pose.bones()[3]), angle, 1e-3) << "ik order " << ik;
    }
}

TEST(SkeletonPathConstraint, ConstantSpacingFollowsArcLengthNotTheCurveParameter) {
    // A straight path from (0,0) to (90,0) whose handles both crowd the start, so the
    // curve parameter runs unevenly along it; fixed spacing 30 still gives x 0, 30, 60.
    auto data = load(R"({"bones":[{"name":"root"},{"name":"a","parent":"root","y":7},
        {"name":"b","parent":"root","y":7},{"name":"c","parent":"root","y":7}],
        "slots":[{"name":"rail","bone":"root","attachment":"rail"}],
        "skins":[{"name":"default","attachments":{"rail":{"rail":{"type":"path","vertexCount":6,
            "vertices":[0,0, 0,0, 5,0, 10,0, 90,0, 90,0],"lengths":[90]}}}}],
        "path":[{"name":"ride","bones":["a","b","c"],"target":"rail","positionMode":"fixed",
            "spacingMode":"fixed","spacing":30}]})");
    ASSERT_TRUE(data);
    SkeletonPose pose(*data);
    pose.updateWorldTransform();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(pose.bones()[size_t(i + 1)].worldX, 30.0f * float(i), 1e-3) << i;
        EXPECT_NEAR(pose.bones()[size_t(i + 1)].worldY, 0, 1e-3) << i;
        EXPECT_NEAR(angleOf(pose.bones()[size_t(i + 1)]), 0, 1e-3) << i;
    }
}

TEST(SkeletonSkins, ASkinBringsItsBonesAndConstraints) {
    auto data = load(R"({"bones":[{"name":"root"},{"name":"hat","parent":"root","y":20,"skin":true,"length":5},
        {"name":"t","parent":"root","x":-20}],
        "slots":[{"name":"hat","bone":"hat","attachment":"hat"}],
        "ik":[{"name":"tilt","bones":["hat"],"target":"t","skin":true}],
        "skins":[{"name":"default"},
                 {"name":"fancy","bones":["hat"],"ik":["tilt"],
                  "attachments":{"hat":{"hat":{"width":4,"height":4}}}},
                 {"name":"plain"}]})");
    ASSERT_TRUE(data);
    SkeletonPose pose(*data);
    EXPECT_FALSE(pose.bones()[1].active);
    EXPECT_FALSE(pose.slotVisible(0));

    ASSERT_TRUE(pose.setSkin("fancy"));
    pose.updateWorldTransform();
    EXPECT_TRUE(pose.slotVisible(0));
    ASSERT_TRUE(pose.slots()[0].attachment);
    EXPECT_NEAR(pose.bones()[1].worldY, 20, 1e-4);
    // The hat at (0, 20) aims at the target at (-20, 0): atan2(-20, -20) = -135°.
    EXPECT_NEAR(angleOf(pose.bones()[1]), -135, 1e-3) << "the skin's IK turns the hat";

    ASSERT_TRUE(pose.setSkin("plain"));
    pose.updateWorldTransform();
    EXPECT_FALSE(pose.slotVisible(0));
    EXPECT_FALSE(pose.setSkin("missing"));
}

TEST(SkeletonSkins, CombinedSkinsShowBothAndTheLaterWinsATie) {
    auto data = load(R"({"bones":[{"name":"root"}],
        "slots":[{"name":"shirt","bone":"root","attachment":"shirt"},{"name":"hat","bone":"root","attachment":"hat"}],
        "skins":[{"name":"red","attachments":{"shirt":{"shirt":{"width":1,"height":1}}}},
                 {"name":"cap","attachments":{"hat":{"hat":{"width":2,"height":2}},"shirt":{"shirt":{"width":3,"height":3}}}}]})");
    ASSERT_TRUE(data);
    SkeletonPose pose(*data);
    ASSERT_TRUE(pose.setSkins({"cap", "red"}));
    ASSERT_TRUE(pose.slots()[0].attachment && pose.slots()[1].attachment);
    EXPECT_EQ(pose.slots()[0].attachment, data->findSkin("red")->find(0, "shirt"));
    EXPECT_EQ(pose.slots()[1].attachment, data->findSkin("cap")->find(1, "hat"));
}

TEST(SkeletonConstraints, KeysSetTheMixesAndTheBend) {
    // One-bone IK onto (0, 20) turns the arm 90°; keyed to mix 0.5 it turns 45°. The
    // two-bone arm onto (10, 10) bends the other way when a key says so.
    auto data = load(R"({"skeleton":{"spine":"4.1.17"},"bones":[{"name":"root"},{"name":"arm","parent":"root","length":10},
        {"name":"t","parent":"root","y":20},{"name":"upper","parent":"root","length":10},
        {"name":"lower","parent":"upper","x":10,"length":10},{"name":"t2","parent":"root","x":10,"y":10},
        {"name":"copy","parent":"root"}],
        "ik":[{"name":"aim","bones":["arm"],"target":"t"},{"name":"elbow","bones":["upper","lower"],"target":"t2"}],
        "transform":[{"name":"follow","bones":["copy"],"target":"t","rotation":30,"mixX":0,"mixScaleX":0,"mixShearY":0}],
        "animations":{"soft":{"ik":{"aim":[{"mix":0.5}],"elbow":[{"bendPositive":false}]},
                              "transform":{"follow":[{"mixRotate":0.5,"mixX":0,"mixScaleX":0,"mixShearY":0}]}}}})");
    ASSERT_TRUE(data);
    SkeletonPose pose(*data);
    data->findAnimation("soft")->apply(pose, 0);
    pose.updateWorldTransform();
    EXPECT_NEAR(angleOf(pose.bones()[1]), 45, 1e-3);
    EXPECT_NEAR(pose.bones()[4].worldX, 0, 1e-3);    // elbow up at (0, 10)
    EXPECT_NEAR(pose.bones()[4].worldY, 10, 1e-3);
    EXPECT_NEAR(angleOf(pose.bones()[6]), 15, 1e-3); // half of the 30° offset
    pose.setConstraintsToSetupPose();
    pose.updateWorldTransform();
    EXPECT_NEAR(angleOf(pose.bones()[1]), 90, 1e-3);
    EXPECT_NEAR(angleOf(pose.bones()[6]), 30, 1e-3);
}

TEST(SkeletonTransformConstraint, CopiesPositionAndScaleInWorldOrLocalSpace) {
    struct Case {
        const char* constraint;
        float worldX, scaleX;   // of "head"
    } cases[] = {
        // The target sits at x 2 with scale 2 under a root at x 10; head at local x 5.
        {R"("mixRotate":0,"mixShearY":0)", 12, 2},                          // world: onto the target
        {R"("mixRotate":0,"mixShearY":0,"mixX":0.5,"mixScaleX":0.5)", 13.5f, 1.5f},
        {R"("local":true,"mixRotate":0,"mixShearY":0)", 12, 2},             // local x 2, scale 2
        {R"("local":true,"relative":true,"mixRotate":0,"mixShearY":0)", 17, 2},   // 5 + 2, 1 · 2
        {R"("relative":true,"mixRotate":0,"mixShearY":0,"mixScaleX":0)", 27, 1},  // 15 + the target's 12
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.constraint);
        auto data = load(std::string(R"({"skeleton":{"spine":"4.1.17"},"bones":[{"name":"root","x":10},
            {"name":"aim","parent":"root","x":2,"scaleX":2,"scaleY":2},{"name":"head","parent":"root","x":5}],
            "transform":[{"name":"look","bones":["head"],"target":"aim","mixY":0,"mixScaleY":0,)") +
                         c.constraint + "}]}");
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        pose.updateWorldTransform();
        const SkeletonBonePose& head = pose.bones()[2];
        EXPECT_NEAR(head.worldX, c.worldX, 1e-3);
        EXPECT_NEAR(std::hypot(head.a, head.c), c.scaleX, 1e-3);
    }
}

TEST(SkeletonPathConstraint, ChainScaleStretchesEachBoneToReachTheNextOne) {
    // An L-shaped path, straight up from (0,0) to (0,20) then right to (20,20) (its
    // handles sit on the lines, so distances are exact). A chain of three bones of
    // length 10 (b0 → b1 → b2, "leaf" at b2's tip) is spaced 15 apart: the bones start
    // at 0, 15 and 30 along the path, and the third one's tip goes 45 along it, 5 past
    // the end on the end's tangent. Each bone points at the next position and is
    // scaled to reach it: b0 (0,0) → (0,15), 1.5 long; b1 (0,15) → (10,20), √125 / 10;
    // b2 (10,20) → (25,20), 1.5 long.
    struct Case {
        const char* label;
        const char* settings;
        float ax[3], cx[3];  // world x axis (a, c) of b0, b1, b2
        float leafX, leafY;
    } cases[] = {
        {"fixed spacing 15",
         R"("spacingMode":"fixed","spacing":15)",
         {0, 1, 1.5f},
         {1.5f, 0.5f, 0},
         25,
         20},
        {"length spacing: 10 + 5",
         R"("spacingMode":"length","spacing":5)",
         {0, 1, 1.5f},
         {1.5f, 0.5f, 0},
         25,
         20},
        {"percent spacing: 0.375 of 40",
         R"("spacingMode":"percent","spacing":0.375)",
         {0, 1, 1.5f},
         {1.5f, 0.5f, 0},
         25,
         20},
        {"proportional spacing: 1.125 · 40 · 10 / 30",
         R"("spacingMode":"proportional","spacing":1.125)",
         {0, 1, 1.5f},
         {1.5f, 0.5f, 0},
         25,
         20},
        // Half the rotate mix: half the turn and half the stretch. b1 turns from 90° half
        // way to 26.565° (58.28°), stretched 1 + 0.118/2; b2 from 90° to 45°, 1.25 long.
        {"half the rotate mix",
         R"("spacingMode":"fixed","spacing":15,"mixRotate":0.5)",
         {0, 0.556758f, 0.883883f},
         {1.25f, 0.900854f, 0.883883f},
         18.83883f,
         28.83883f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto data = load(std::string(R"({"bones":[{"name":"root"},
            {"name":"b0","parent":"root","length":10,"rotation":90},
            {"name":"b1","parent":"b0","x":10,"length":10},{"name":"b2","parent":"b1","x":10,"length":10},
            {"name":"leaf","parent":"b2","x":10}],
            "slots":[{"name":"rail","bone":"root","attachment":"rail"}],
            "skins":[{"name":"default","attachments":{"rail":{"rail":{"type":"path","vertexCount":9,
                "vertices":[0,0, 0,0, 0,6.6666667, 0,13.333333, 0,20, 6.6666667,20, 13.333333,20, 20,20, 20,20],
                "lengths":[20,40]}}}}],
            "path":[{"name":"vine","bones":["b0","b1","b2"],"target":"rail","positionMode":"fixed",
                "rotateMode":"chainScale",)") +
                         c.settings + "}]}");
        ASSERT_TRUE(data);
        SkeletonPose pose(*data);
        pose.updateWorldTransform();
        const float startX[3] = {0, 0, 10}, startY[3] = {0, 15, 20};
        for (int i = 0; i < 3; ++i) {
            const SkeletonBonePose& b = pose.bones()[size_t(i + 1)];
            EXPECT_NEAR(b.worldX, startX[i], 1e-3) << i;
            EXPECT_NEAR(b.worldY, startY[i], 1e-3) << i;
            EXPECT_NEAR(b.a, c.ax[i], 1e-3) << i;
            EXPECT_NEAR(b.c, c.cx[i], 1e-3) << i;
            EXPECT_NEAR(std::hypot(b.b, b.d), 1, 1e-4)
                << i << ": only the bone's length axis stretches";
            EXPECT_NEAR(b.a * b.b + b.c * b.d, 0, 1e-4) << i << ": the axes stay square";
        }
        // A bone hanging off the last one follows its stretched tip.
        EXPECT_NEAR(pose.bones()[4].worldX, c.leafX, 1e-3);
        EXPECT_NEAR(pose.bones()[4].worldY, c.leafY, 1e-3);
    }
}
