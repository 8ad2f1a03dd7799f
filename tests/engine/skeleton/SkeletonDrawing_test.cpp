// How slots are drawn: clipping masks, premultiplied pages, the four slot blends and
// two-colour tint, on the software renderer and as recorded batches.
#include <gtest/gtest.h>

#include <cmath>

#include "SkeletonTestSupport.h"
#include "support/GoldenImage.h"
#include "engine/platform/Log.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;

namespace {

constexpr int kSide = 64;

// One 4×4 page of a single colour; `pma` marks it premultiplied.
std::shared_ptr<SkeletonAtlas> flatAtlas(uint8_t r, uint8_t g, uint8_t b, uint8_t a, bool pma) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {r, g, b, a});
    const std::string text = std::string("p.png\n\tsize: 4, 4\n") + (pma ? "\tpma: true\n" : "") +
                             "r\n\tbounds: 0, 0, 4, 4\n";
    std::string error;
    auto atlas = SkeletonAtlas::parse(
        text, "flat.atlas", "",
        [pixels](const std::string&) { return Texture::fromPixels(4, 4, pixels, "p.png"); }, nullptr, error);
    EXPECT_TRUE(atlas) << error;
    return atlas;
}

// A 40×40 sprite centred on the skeleton origin; `extra` adds slot keys, `more`
// adds slots (drawn after) and their attachments.
Ref<SkeletonNode> spriteNode(std::shared_ptr<SkeletonAtlas> atlas, const std::string& extra = "",
                             const std::string& moreSlots = "", const std::string& moreAttachments = "") {
    const std::string doc = R"({"skeleton":{"spine":"4.1.17"},"bones":[{"name":"root"}],
        "slots":[)" + moreSlots + R"({"name":"s","bone":"root","attachment":"r")" + extra + R"(}],
        "skins":[{"name":"default","attachments":{)" + moreAttachments +
                            R"("s":{"r":{"width":40,"height":40}}}}]})";
    std::string error;
    auto data = skeleton_test::readJson(doc, &error, 1, std::move(atlas));
    EXPECT_TRUE(data) << error;
    Ref<SkeletonNode> node = SkeletonNode::createWithData(std::move(data));
    node->setPosition(kSide / 2.0f, kSide / 2.0f);
    return node;
}

std::vector<uint8_t> drawSoftware(SkeletonNode& node) {
    SdlRenderer renderer(kSide, kSide, SdlRenderer::Role::Offscreen);
    renderer.setDesignSize(Size(kSide, kSide));
    renderer.beginFrame();
    node.draw(renderer, node.nodeToWorldTransform());
    renderer.endFrame();
    int w = 0, h = 0;
    return renderer.readPixels(&w, &h);
}

std::vector<BatchRecord> drawRecorded(SkeletonNode& node) {
    RecordingRenderer renderer;
    renderer.beginFrame();
    node.draw(renderer, node.nodeToWorldTransform());
    renderer.endFrame();
    return renderer.batches();
}

struct Rgba {
    int r, g, b, a;
};
Rgba pixelAt(const std::vector<uint8_t>& rgba, int x, int yFromTop) {
    const size_t i = (size_t(yFromTop) * kSide + size_t(x)) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// A clipping slot drawn first whose square covers the right half of the sprite.
const char* kClipSlot = R"({"name":"mask","bone":"root","attachment":"mask"},)";
const char* kClipAttachment = R"("mask":{"mask":{"type":"clipping","end":"s","vertexCount":4,
    "vertices":[0,-30, 30,-30, 30,30, 0,30]}},)";

}  // namespace

TEST(SkeletonDrawing, AClipHidesHalfTheSprite) {
    setLogToStderr(false);
    auto node = spriteNode(flatAtlas(255, 0, 0, 255, false), "", kClipSlot, kClipAttachment);
    const std::vector<uint8_t> frame = drawSoftware(*node);
    ASSERT_EQ(frame.size(), size_t(kSide * kSide * 4));
    EXPECT_TRUE(rendertest::matchesGolden("clip_half", kSide, kSide, frame, 8, 0.01, "skeleton"));
    // The sprite spans 12..52; the mask keeps x ≥ 32 only.
    EXPECT_EQ(pixelAt(frame, 20, 32).r, 0);
    EXPECT_EQ(pixelAt(frame, 44, 32).r, 255);

    // The recorded triangles cover exactly the right half: 20 × 40 = 800.
    float area = 0;
    for (const BatchRecord& batch : drawRecorded(*node))
        for (size_t i = 0; i + 2 < batch.vertices.size(); i += 3) {
            const Vertex &a = batch.vertices[i], &b = batch.vertices[i + 1], &c = batch.vertices[i + 2];
            area += std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
            for (const Vertex* v : {&a, &b, &c}) EXPECT_GE(v->x, 32 - 1e-3);
        }
    EXPECT_NEAR(area, 800, 1e-2);
}

TEST(SkeletonDrawing, APremultipliedPageIsDrawnWithThePremultipliedBlend) {
    // Red at half coverage, stored premultiplied: (128, 0, 0, 128).
    auto node = spriteNode(flatAtlas(128, 0, 0, 128, true), R"(,"color":"ffffff80")");
    const auto batches = drawRecorded(*node);
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].blend, BlendMode::PremultipliedNormal);
    // The slot's colour is premultiplied too: white at alpha 128/255.
    EXPECT_EQ(int(batches[0].vertices[0].r), 128);
    EXPECT_EQ(int(batches[0].vertices[0].a), 128);

    // Opaque slot over black: premultiplied red adds its 128 as it is; read as
    // straight alpha it would be weighed by its alpha once more and come out at 64.
    auto opaque = spriteNode(flatAtlas(128, 0, 0, 128, true));
    const std::vector<uint8_t> frame = drawSoftware(*opaque);
    ASSERT_FALSE(frame.empty());
    EXPECT_NEAR(pixelAt(frame, 32, 32).r, 128, 2);
    EXPECT_EQ(pixelAt(frame, 32, 32).g, 0);
}

TEST(SkeletonDrawing, SlotBlendsMapOntoTheRenderersBlendModes) {
    struct Case {
        const char* blend;
        bool pma;
        BlendMode expected;
    } cases[] = {
        {"normal", false, BlendMode::Normal},     {"additive", false, BlendMode::Additive},
        {"multiply", false, BlendMode::Multiply}, {"screen", false, BlendMode::Screen},
        {"normal", true, BlendMode::PremultipliedNormal}, {"additive", true, BlendMode::PremultipliedAdditive},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.blend) + (c.pma ? " pma" : ""));
        auto node = spriteNode(flatAtlas(255, 255, 255, 255, c.pma), std::string(R"(,"blend":")") + c.blend + "\"");
        const auto batches = drawRecorded(*node);
        ASSERT_EQ(batches.size(), 1u);
        EXPECT_EQ(batches[0].blend, c.expected);
    }
    // Multiply on the software renderer: a grey (128) sprite over a white clear halves it.
    auto node = spriteNode(flatAtlas(128, 128, 128, 255, false), R"(,"blend":"multiply")");
    SdlRenderer renderer(kSide, kSide, SdlRenderer::Role::Offscreen);
    renderer.setDesignSize(Size(kSide, kSide));
    renderer.setClearColor({255, 255, 255, 255});
    renderer.beginFrame();
    node->draw(renderer, node->nodeToWorldTransform());
    renderer.endFrame();
    int w = 0, h = 0;
    EXPECT_NEAR(pixelAt(renderer.readPixels(&w, &h), 32, 32).r, 128, 2);
}

TEST(SkeletonDrawing, TwoColourTintMapsBlackToTheDarkColour) {
    // Mid grey picture, white light, red dark: 0.5·1 + 0.5·dark → (255, 128, 128).
    auto node = spriteNode(flatAtlas(128, 128, 128, 255, false), R"(,"dark":"ff0000")");
    const std::vector<uint8_t> frame = drawSoftware(*node);
    ASSERT_FALSE(frame.empty());
    const Rgba p = pixelAt(frame, 32, 32);
    EXPECT_NEAR(p.r, 255, 2);
    EXPECT_NEAR(p.g, 128, 2);
    EXPECT_NEAR(p.b, 128, 2);
    // Without a dark colour the slot is drawn once, as before.
    EXPECT_EQ(drawRecorded(*spriteNode(flatAtlas(128, 128, 128, 255, false))).size(), 1u);
}

TEST(SkeletonDrawing, AMeshOverATrimmedPictureIsDrawnOnTheSoftwareRenderer) {
    // The 4×4 packed pixels are the middle of an 8×8 original: the mesh's corners lie
    // in the cut-away margin, off the page (u, v from -0.5 to 1.5). The software
    // renderer once dropped such a batch whole.
    std::vector<uint8_t> pixels;
    for (int i = 0; i < 16; ++i) pixels.insert(pixels.end(), {0, 0, 255, 255});
    std::string error;
    auto atlas = SkeletonAtlas::parse(
        "p.png\n\tsize: 4, 4\nr\n\tbounds: 0, 0, 4, 4\n\toffsets: 2, 2, 8, 8\n", "trim.atlas", "",
        [pixels](const std::string&) { return Texture::fromPixels(4, 4, pixels, "p.png"); }, nullptr, error);
    ASSERT_TRUE(atlas) << error;
    auto data = skeleton_test::readJson(R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"r"}],
        "skins":[{"name":"default","attachments":{"s":{"r":{"type":"mesh","uvs":[0,1, 1,1, 1,0, 0,0],
            "triangles":[0,1,2, 2,3,0],"vertices":[-20,-20, 20,-20, 20,20, -20,20]}}}}]})", &error, 1, atlas);
    ASSERT_TRUE(data) << error;
    Ref<SkeletonNode> node = SkeletonNode::createWithData(std::move(data));
    node->setPosition(kSide / 2.0f, kSide / 2.0f);
    const std::vector<uint8_t> frame = drawSoftware(*node);
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(pixelAt(frame, 32, 32).b, 255);
}
