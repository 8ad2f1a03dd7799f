// Reading skeleton documents: a realistic file end to end, versions and bad input.
#include <cmath>

#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/SkeletonVertices.h"

using namespace engine;
using skeleton_test::readFixture;
using skeleton_test::readJson;

// Feeds skeleton documents, from fixture files or inline text, through readJson and checks either
// the data that comes out or the exact error text. Good documents go on into a SkeletonPose, where
// skins, draw order and animation show whether the parsed references lead to the right
// attachments. The fixture-based test also runs an AnimationState over the pose and computes world
// vertices from the result. Failures come back as null data plus a message that names the file,
// the problem and the place in the document.
TEST(SkeletonJson, ReadsARealisticSkeletonEndToEnd) {
    auto atlas = skeleton_test::atlasFromText(readFixture("critter.atlas"));
    ASSERT_TRUE(atlas);
    std::string error;
    auto data = readJson(readFixture("critter.json"), &error, 0.5f, atlas);
    ASSERT_TRUE(data) << error;
    EXPECT_EQ(data->version, "3.8.99");
    EXPECT_EQ(data->bones.size(), 9u);
    EXPECT_EQ(data->slots.size(), 6u);
    EXPECT_EQ(data->skins.size(), 2u);
    EXPECT_FLOAT_EQ(data->bones[1].y, 10);                       // 20 at scale 0.5
    EXPECT_EQ(data->bones[4].inherit, BoneInherit::NoScale);
    EXPECT_EQ(data->slots[5].blend, SlotBlend::Additive);
    const SkeletonAttachment* hitbox = data->defaultSkin()->find(5, "hitbox");
    ASSERT_TRUE(hitbox);                                          // kept, never drawn
    EXPECT_EQ(hitbox->kind, SkeletonAttachment::Kind::BoundingBox);

    // The tail carries six vertices and 12 indices, which make four triangles. Being weighted, its
    // vertices are tied to bones by weights instead of being plain x, y pairs.
    const SkeletonAttachment* tail = data->defaultSkin()->find(0, "tail");
    ASSERT_TRUE(tail);
    EXPECT_TRUE(tail->weighted);
    EXPECT_EQ(tail->vertexCount, 6);
    EXPECT_EQ(tail->triangles.size(), 12u);
    const SkeletonAttachment* head = data->defaultSkin()->find(2, "head");
    ASSERT_TRUE(head);
    EXPECT_FALSE(head->weighted);
    EXPECT_FLOAT_EQ(head->vertices[2], 7);                        // 14 at scale 0.5
    // The head mesh maps onto the untrimmed body region (0,0 32×32 on a 64² page).
    EXPECT_FLOAT_EQ(head->uvs[0], 0);
    // The region is 32 pixels on a 64-pixel page, so the far edge lands at 32/64 = 0.5 and a point
    // halfway across it at 16/64 = 0.25.
    EXPECT_FLOAT_EQ(head->uvs[1], 0.5f);
    EXPECT_FLOAT_EQ(head->uvs[8], 0.25f);
    // Rotated, trimmed tail region: uv (0,0) is the image's top-left.
    EXPECT_FLOAT_EQ(tail->uvs[0], (32 - (36 - 2 - 32) + 0 * 36) / 64.0f);
    // The formulas are spelled out so each trim term stays visible: u is (32 - 2 + 0) / 64 = 30/64
    // and v is (0 - 2 + 20) / 64 = 18/64. Forgetting the trimmed margin would shift both by 2
    // pixels.
    EXPECT_FLOAT_EQ(tail->uvs[1], (0 - (20 - 2 - 16) + 1 * 20) / 64.0f);

    EXPECT_NEAR(data->findAnimation("idle")->duration(), 2, 1e-6);
    EXPECT_NEAR(data->findAnimation("tap")->duration(), 0.6f, 1e-6);  // the event key counts

    // The order matters from here: update moves the track time, apply writes the keys at that time
    // into the pose, and updateWorldTransform derives the bone matrices that computeWorldVertices
    // needs.
    SkeletonPose pose(*data);
    AnimationState state(*data);
    state.setAnimation(0, "tap", false);
    for (int i = 0; i < 15; ++i) state.update(1.0f / 60);            // 0.25 s
    state.apply(pose);
    pose.updateWorldTransform();
    EXPECT_EQ(pose.slots()[3].attachment, nullptr);                   // eyeL hidden
    EXPECT_EQ(pose.slots()[4].attachment->name, "eye");               // "blink" placeholder
    // The list holds slot indices from first drawn to last, so slot 0 has moved from the back to
    // just after slot 2 while the others keep their order.
    EXPECT_EQ(pose.drawOrder(), (std::vector<int>{1, 2, 0, 3, 4, 5}));
    EXPECT_FLOAT_EQ(pose.bones()[2].scaleX, 1.2f);                    // stepped
    EXPECT_NEAR(pose.bones()[2].shearX, 10, 1e-3);
    std::vector<float> world;
    for (size_t s = 0; s < pose.slots().size(); ++s) {
        const SkeletonAttachment* a = pose.slots()[s].attachment;
        if (!a) continue;
        // The call returns a vertex count, not a float count. Each vertex takes two floats in the
        // buffer, x then y, hence the n * 2 bound below. Slots with nothing showing have a null
        // attachment and are skipped before it is dereferenced.
        const int n = computeWorldVertices(pose, int(s), *a, world);
        for (int i = 0; i < n * 2; ++i) EXPECT_TRUE(std::isfinite(world[i]));
    }

    ASSERT_TRUE(pose.setSkin("spotted"));
    EXPECT_EQ(pose.slots()[1].attachment->path, "eye");
    // An unknown skin name is reported through the return value.
    EXPECT_FALSE(pose.setSkin("striped"));
}

// Both forms describe the same two skins, so one set of expectations serves both documents. Older
// exports key skins by name in an object, newer ones list them in an array with an "attachments"
// member.
TEST(SkeletonJson, SkinsInObjectAndArrayFormsAgree) {
    const char* objectForm = R"({"bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b","attachment":"a"}],
        "skins":{"default":{"s":{"a":{"width":4,"height":2}}},"alt":{"s":{"a":{"width":8,"height":2}}}}})";
    const char* arrayForm = R"({"bones":[{"name":"b"}],"slots":[{"name":"s","bone":"b","attachment":"a"}],
        "skins":[{"name":"default","attachments":{"s":{"a":{"width":4,"height":2}}}},
                 {"name":"alt","attachments":{"s":{"a":{"width":8,"height":2}}}}]})";
    for (const char* doc : {objectForm, arrayForm}) {
        std::string error;
        auto data = readJson(doc, &error);
        ASSERT_TRUE(data) << error;
        SkeletonPose pose(*data);
        // corners[4] is the upper-right x, half the width for a sprite centred on its bone: 4 / 2
        // = 2 in the default skin, then 8 / 2 = 4 in "alt". The second value also shows that
        // setSkin swaps the slot's attachment at once, with no animation applied in between.
        EXPECT_FLOAT_EQ(pose.slots()[0].attachment->corners[4], 2);
        ASSERT_TRUE(pose.setSkin("alt"));
        EXPECT_FLOAT_EQ(pose.slots()[0].attachment->corners[4], 4);
    }
}

TEST(SkeletonJson, BadDocumentsGiveAClearErrorAndNoData) {
    // The outermost value here is an array, just as in "[1,2]", yet the expected error is about
    // nesting. The depth check therefore has to win over the check that the document is an object.
    const std::string deep = std::string(200, '[') + std::string(200, ']');
    // The malformed file is 95 bytes long; the parser counts from 1, so the end of
    // input it stumbles on is byte 96.
    struct { std::string doc; std::string error; } cases[] = {
        {readFixture("malformed.json"), "test.json: malformed JSON (at byte 96)"},
        {"[1,2]", "test.json: expected an object (at document)"},
        {deep, "test.json: nesting deeper than 64 (at document)"},
        {R"({"bones":[{"name":"a","parent":"b"},{"name":"b"}]})",
         "test.json: bone 'a': parent 'b' not found (a parent must come before its children) (at bones[0])"},
        {R"({"bones":[{"name":"a"},{"name":"b","parent":"b"}]})",
         "test.json: bone 'b': parent 'b' not found (a parent must come before its children) (at bones[1])"},
        {R"({"bones":[{"name":"a"},{"name":"a"}]})", "test.json: bone 'a' appears twice (at bones[1])"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"ghost"}]})",
         "test.json: slot 's': bone 'ghost' not found (at slots[0])"},
        {R"({"bones":[{"name":"a","x":1e300}]})", "test.json: number out of range (at bones[0].x)"},
        {R"({"bones":[{"name":"a","x":"far"}]})", "test.json: expected a number (at bones[0].x)"},
        {R"({"bones":[{"name":"a","transform":"sideways"}]})", "test.json: unknown inherit mode 'sideways' (at bones[0])"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a","color":"zz0000ff"}]})",
         "test.json: colour 'zz0000ff' is not hexadecimal (at slots[0])"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],"skins":{"default":{"s":{"m":
            {"type":"mesh","uvs":[0,0,1,0,0,1],"triangles":[0,1,7],"vertices":[0,0,1,0,0,1]}}}}})",
         "test.json: index 7 out of range 0..2 (at skins.default.s.m.triangles)"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],"skins":{"default":{"s":{"m":
            {"type":"mesh","uvs":[0,0,1,0,0,1],"triangles":[0,1,2],"vertices":[1,0,0,0,1,2000000,0,0,0]}}}}})",
         "test.json: index 2000000 out of range 0..1 (at skins.default.s.m.vertices[5])"},
        {R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],"skins":{"default":{"s":{"m":
            {"type":"mesh","uvs":[0,0,1,0,0,1],"triangles":[0,1,2],"vertices":[1,0,0,0,1,1,0]}}}}})",
         "test.json: weighted vertex runs past the end (at skins.default.s.m.vertices)"},
        {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"zz":{"rotate":[{"angle":1}]}}}}})",
         "test.json: bone 'zz' not found (at animations.x.bones.zz)"},
        {R"({"bones":[{"name":"a"}],"animations":{"x":{"bones":{"a":{"rotate":[{"time":1},{"time":0.5}]}}}}})",
         "test.json: keys out of time order (at animations.x.bones.a.rotate[1])"},
    };
    // The weighted cases read each vertex as a bone count followed by bone, x, y and weight for
    // each bone. In the case with 2000000, the first vertex uses entries 0 to 4, so the count at
    // entry 5 is the bad one; it is refused against the single bone before it can size a loop. In
    // the shorter list, the second vertex announces one bone but the data stops after the bone
    // index.
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(readJson(c.doc, &error)) << c.doc;
        // The whole message is compared, so changing any wording or path format in the reader
        // means changing the table too.
        EXPECT_EQ(error, c.error);
    }
}

// The region check needs an atlas: the documents above that are read without one load even though
// their attachments name regions. The slot here shows no attachment at setup, so a missing region
// is an error even when only the skin mentions it.
TEST(SkeletonJson, RegionsMissingFromTheAtlasAreErrors) {
    auto atlas = skeleton_test::atlasFromText(readFixture("hero3.atlas"));
    std::string error;
    EXPECT_FALSE(readJson(R"({"bones":[{"name":"a"}],"slots":[{"name":"s","bone":"a"}],
        "skins":{"default":{"s":{"axe":{"width":1,"height":1}}}}})", &error, 1, atlas));
    EXPECT_EQ(error, "test.json: region 'axe' not found in the atlas (at skins.default.s.axe)");
}
