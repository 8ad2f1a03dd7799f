// Bone world transforms and attachment vertices against hand-computed numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

#include "SkeletonTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/SkeletonVertices.h"

using namespace engine;
using skeleton_test::readJson;

namespace {

struct WorldCase {
    const char* label;
    const char* bones;        // the document's bones array
    float a, b, c, d, worldX, worldY;   // of the last bone
};

// Matrices worked out by hand from the bone formulas (cos/sin of the summed angles).
const WorldCase kWorldCases[] = {
    {"root rotation, scale, position", R"([{"name":"r","rotation":30,"scaleX":2,"x":5}])",
     1.7320508f, -0.5f, 1.0f, 0.8660254f, 5, 0},
    {"child of a rotated, scaled root",
     R"([{"name":"r","rotation":30,"scaleX":2,"x":5},{"name":"c","parent":"r","x":10,"rotation":60}])",
     0.4330127f, -1.75f, 1.25f, -0.4330127f, 22.320508f, 10},
    {"shear of both axes", R"([{"name":"r","shearX":30,"shearY":-30}])", 0.8660254f, 0.5f, 0.5f,
     0.8660254f, 0, 0},
    {"three-bone chain with translation",
     R"([{"name":"r","x":1,"y":2},{"name":"m","parent":"r","x":3,"rotation":90},{"name":"t","parent":"m","x":4}])",
     0, -1, 1, 0, 4, 6},
    {"only translation ignores the parent's rotation and scale",
     R"([{"name":"r","rotation":90,"scaleX":3},{"name":"c","parent":"r","x":2,"transform":"onlyTranslation"}])",
     1, 0, 0, 1, 0, 6},
    {"no scale keeps the rotation, drops the scale",
     R"([{"name":"r","rotation":90,"scaleX":3,"scaleY":3},{"name":"c","parent":"r","x":1,"transform":"NoScale"}])",
     0, -1, 1, 0, 0, 3},
    {"no rotation keeps the scale, drops the rotation",
     R"([{"name":"r","rotation":90,"scaleX":2,"scaleY":2},{"name":"c","parent":"r","transform":"noRotationOrReflection"}])",
     2, 0, 0, 2, 0, 0},
    // A mirroring parent (x scale -2: its x axis points to -x, det < 0) over a child
    // turned 30° at x 3. No scale keeps the mirror: x axis at 180° - 30° = 150°, y axis
    // mirrored to 60°. Without scale or reflection the direction is the same 150°, but
    // the y axis stays 90° on from it (240°): turned, not flipped.
    {"no scale under a mirroring parent keeps the mirror",
     R"([{"name":"r","scaleX":-2,"scaleY":2},{"name":"c","parent":"r","x":3,"rotation":30,"transform":"noScale"}])",
     -0.8660254f, 0.5f, 0.5f, 0.8660254f, -6, 0},
    {"no scale or reflection under a mirroring parent turns without flipping",
     R"([{"name":"r","scaleX":-2,"scaleY":2},{"name":"c","parent":"r","x":3,"rotation":30,"transform":"noScaleOrReflection"}])",
     -0.8660254f, -0.5f, 0.5f, -0.8660254f, -6, 0},
    {"no scale or reflection under a plain parent drops only the scale",
     R"([{"name":"r","rotation":90,"scaleX":2,"scaleY":2},{"name":"c","parent":"r","rotation":30,"transform":"noScaleOrReflection"}])",
     -0.5f, -0.8660254f, 0.8660254f, -0.5f, 0, 0},
};

}  // namespace

TEST(SkeletonPose, WorldTransformsMatchHandComputedNumbers) {
    for (const auto& tc : kWorldCases) {
        SCOPED_TRACE(tc.label);
        std::string error;
        auto data = readJson(std::string(R"({"bones":)") + tc.bones + "}", &error);
        ASSERT_TRUE(data) << error;
        SkeletonPose pose(*data);
        pose.updateWorldTransform();
        const SkeletonBonePose& b = pose.bones().back();
        EXPECT_NEAR(b.a, tc.a, 1e-5);
        EXPECT_NEAR(b.b, tc.b, 1e-5);
        EXPECT_NEAR(b.c, tc.c, 1e-5);
        EXPECT_NEAR(b.d, tc.d, 1e-5);
        EXPECT_NEAR(b.worldX, tc.worldX, 1e-4);
        EXPECT_NEAR(b.worldY, tc.worldY, 1e-4);
    }
}

TEST(SkeletonPose, RegionCornersInBoneAndWorldSpace) {
    const char* doc = R"({"bones":[{"name":"r"},{"name":"b","parent":"r","x":100,"y":50,"rotation":90}],
        "slots":[{"name":"s","bone":"b","attachment":"img"}],
        "skins":{"default":{"s":{"img":{"x":10,"width":100,"height":50}}}}})";
    auto data = readJson(doc);
    ASSERT_TRUE(data);
    const SkeletonAttachment* img = data->defaultSkin()->find(0, "img");
    ASSERT_TRUE(img);
    const float bone[8] = {-40, -25, -40, 25, 60, 25, 60, -25};  // BL, UL, UR, BR
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(img->corners[i], bone[i], 1e-4) << i;

    SkeletonPose pose(*data);
    pose.updateWorldTransform();
    std::vector<float> world;
    ASSERT_EQ(computeWorldVertices(pose, 0, *img, world), 4);
    // Turned 90° counter-clockwise about (100, 50): (x, y) → (100 - y, 50 + x).
    const float expected[8] = {125, 10, 75, 10, 75, 110, 125, 110};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(world[i], expected[i], 1e-3) << i;
}

TEST(SkeletonPose, TrimmedRotatedRegionCornersAndUVs) {
    auto atlas = skeleton_test::atlasFromText(skeleton_test::readFixture("hero3.atlas"));
    ASSERT_TRUE(atlas);
    const char* doc = R"({"bones":[{"name":"r"}],"slots":[{"name":"s","bone":"r","attachment":"sword"}],
        "skins":{"default":{"s":{"sword":{"width":30,"height":112}}}}})";
    std::string error;
    auto data = readJson(doc, &error, 1, atlas);
    ASSERT_TRUE(data) << error;
    const SkeletonAttachment* a = data->defaultSkin()->find(0, "sword");
    // Original 30×112, trimmed 26×108 at (2, 1) from the bottom-left.
    const float corners[8] = {-13, -55, -13, 53, 13, 53, 13, -55};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(a->corners[i], corners[i], 1e-4) << i;
    const float u = 0.36328125f, v = 0.78125f, u2 = 0.46875f, v2 = 0.984375f;
    const float uvs[8] = {u2, v2, u, v2, u, v, u2, v};
    for (int i = 0; i < 8; ++i) EXPECT_FLOAT_EQ(a->cornerUVs[i], uvs[i]) << i;
}

TEST(SkeletonPose, WeightedMeshBlendsItsBones) {
    const char* doc = R"({"bones":[{"name":"a"},{"name":"b","x":10,"rotation":90}],
        "slots":[{"name":"s","bone":"a","attachment":"m"}],
        "skins":{"default":{"s":{"m":{"type":"mesh","uvs":[0,0,1,0,0,1],"triangles":[0,1,2],
          "vertices":[1,0,2,3,1, 2,0,4,0,0.5,1,4,0,0.5, 1,1,0,0,1]}}}}})";
    std::string error;
    auto data = readJson(doc, &error, 2);   // load scale doubles lengths, not weights
    ASSERT_TRUE(data) << error;
    SkeletonPose pose(*data);
    pose.updateWorldTransform();
    const SkeletonAttachment* m = data->defaultSkin()->find(0, "m");
    ASSERT_TRUE(m && m->weighted);
    std::vector<float> world;
    ASSERT_EQ(computeWorldVertices(pose, 0, *m, world), 3);
    // v0 on bone a: (4, 6). v1: ½·(8, 0) on a + ½·(20 + 0, 8) on b = (14, 4). v2 on b: (20, 0).
    const float expected[6] = {4, 6, 14, 4, 20, 0};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(world[i], expected[i], 1e-4) << i;
}

TEST(SkeletonPose, InheritKeysChangeWhatABoneTakesFromItsParent) {
    // 4.2: from 1 s on the child stops turning with its parent (root turned 90°).
    std::string error;
    auto data = readJson(R"({"skeleton":{"spine":"4.2.22"},"bones":[{"name":"r","rotation":90},
        {"name":"c","parent":"r","x":2}],
        "animations":{"free":{"bones":{"c":{"inherit":[{"time":1,"inherit":"onlyTranslation"}]}}}}})", &error);
    ASSERT_TRUE(data) << error;
    SkeletonPose pose(*data);
    const SkeletonAnimation* free = data->findAnimation("free");
    for (const auto& [time, a, c] : {std::tuple{0.5f, 0.0f, 1.0f}, std::tuple{1.5f, 1.0f, 0.0f}}) {
        free->apply(pose, time);
        pose.updateWorldTransform();
        EXPECT_NEAR(pose.bones()[1].a, a, 1e-5) << time;
        EXPECT_NEAR(pose.bones()[1].c, c, 1e-5) << time;
        EXPECT_NEAR(pose.bones()[1].worldY, 2, 1e-5) << time;   // the position follows the parent always
    }
}

TEST(SkeletonPose, ABoneBeforeItsParentIsAProgrammerError) {
    // Data made by hand (the reader cannot make it): "child" names the bone after it.
    SkeletonData data;
    data.bones.resize(2);
    data.bones[0].name = "child";
    data.bones[0].parent = 1;
    data.bones[0].x = 5;
    data.bones[1].name = "root";
    data.bones[1].x = 100;
    const std::string line = "Programmer error: skeleton bones must come parent first";
    if (programmerErrorsStop()) {
        ::testing::FLAGS_gtest_death_test_style = "threadsafe";
        EXPECT_DEATH(SkeletonPose{data}, line);
        return;
    }
    setLogToStderr(false);
    Trace::instance().setCapture(true);
    Trace::instance().clearCaptured();
    SkeletonPose pose(data);
    pose.updateWorldTransform();
    std::vector<std::string> reports;
    for (const auto& e : Trace::instance().captured())
        if (e.value("ev", "") == "log" && e.value("text", "").rfind(line, 0) == 0)
            reports.push_back(e.value("text", ""));
    Trace::instance().setCapture(false);
    setLogToStderr(true);
    EXPECT_EQ(reports.size(), 1u);
    // Posed as a root rather than from a parent not yet posed.
    EXPECT_NEAR(pose.bones()[0].worldX, 5, 1e-5);
    EXPECT_NEAR(pose.bones()[1].worldX, 100, 1e-5);
}

TEST(SkeletonPose, IkAimsABoneThatIgnoresItsParentsMirror) {
    // The arm (no scale or reflection) under a parent mirrored in x aims at (-10, 10):
    // it must point there, at 135°, turned rather than flipped.
    auto data = readJson(R"({"bones":[{"name":"root"},{"name":"m","parent":"root","scaleX":-1},
        {"name":"arm","parent":"m","length":10,"transform":"noScaleOrReflection"},
        {"name":"t","parent":"root","x":-10,"y":10}],
        "ik":[{"name":"aim","bones":["arm"],"target":"t"}]})");
    ASSERT_TRUE(data);
    SkeletonPose pose(*data);
    pose.updateWorldTransform();
    const SkeletonBonePose& arm = pose.bones()[2];
    EXPECT_NEAR(std::atan2(arm.c, arm.a) * 180 / 3.14159265f, 135, 1e-3);
    EXPECT_GT(arm.a * arm.d - arm.b * arm.c, 0) << "not flipped";
}
