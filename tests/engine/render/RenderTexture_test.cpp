// RenderTexture_test.cpp — offscreen drawing saved as a PNG without alpha.
#include <fstream>

#include "RenderFixture.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Sprite.h"

namespace rendertest {
namespace {

using engine::Ref;

// Draws into an offscreen target, saves it as a PNG and then judges the result from outside: the
// header byte for the channel layout, the reloaded picture for what was drawn, and the captured
// events and log lines for what was reported. The tests close drawing with begin and end before
// they save, and an empty begin and end pair is enough to give a cleared picture.
class RenderTextureTest : public RenderFixture {
protected:
    // Colour type byte of a PNG's IHDR: 2 = RGB, 6 = RGBA.
    int pngColourType(const std::string& file) {
        // The 8-byte signature, the chunk's length and type (4 each), width and height (4 each)
        // and the bit depth put the colour type at offset 25, so 26 bytes are read. A missing or
        // shorter file fails the stream and gives -1.
        std::ifstream in(file, std::ios::binary);
        char header[26] = {};
        in.read(header, sizeof header);
        return in ? static_cast<unsigned char>(header[25]) : -1;
    }
};

TEST_F(RenderTextureTest, SavesTheTreeAtItsOwnTransformOnlyWithoutAlpha) {
    Ref<engine::Node> parent = engine::Node::create();
    parent->setScale(5);   // a view scale above the tree: must not reach the picture
    Ref<engine::Node> root = engine::Node::create();
    parent->addChild(root);
    Ref<engine::ColorLayer> half = engine::ColorLayer::create(engine::Color4B{0, 255, 0, 255}, 20, 30);
    root->addChild(half);

    Ref<engine::RenderTexture> target = engine::RenderTexture::create(40, 30);
    ASSERT_TRUE(target);
    target->begin();
    target->drawTree(root.get());
    target->end();
    ASSERT_TRUE(target->saveToFile("Image_Save.png"));

    const std::string file = path("Image_Save.png");
    EXPECT_EQ(pngColourType(file), 2);
    auto saved = engine::Texture::fromAsset(file);
    ASSERT_EQ(saved->width(), 40);
    ASSERT_EQ(saved->height(), 30);
    const auto& px = saved->pixels();
    // The layer is 20 wide. Had the parent's scale of 5 reached the picture, it would span 100 and
    // x 35 would be green too.
    EXPECT_EQ(px[(10 * 40 + 5) * 4 + 1], 255);    // left half: the green layer
    EXPECT_EQ(px[(10 * 40 + 35) * 4 + 1], 0);     // right half: cleared, black
    EXPECT_EQ(px[(10 * 40 + 35) * 4 + 3], 255);   // no alpha channel: opaque

    auto files = events("file");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0]["path"], file);
}

TEST_F(RenderTextureTest, WithAlphaKeepsTheChannel) {
    Ref<engine::RenderTexture> target = engine::RenderTexture::create(8, 8);
    target->begin();
    target->end();
    ASSERT_TRUE(target->saveToFile("clear.png", true));
    EXPECT_EQ(pngColourType(path("clear.png")), 6);
}

TEST_F(RenderTextureTest, AFailedSaveLogsAndReportsFailure) {
    Ref<engine::RenderTexture> target = engine::RenderTexture::create(8, 8);
    target->begin();
    target->end();
    const char* bad[] = {"no/such/dir/x.png", "picture.bmpx"};
    for (const char* name : bad) {
        // Cleared for each name, so the counts below belong to one attempt.
        engine::Trace::instance().clearCaptured();
        EXPECT_FALSE(target->saveToFile(name)) << name;
        EXPECT_EQ(logLinesMentioning(name), 1) << name;
        EXPECT_TRUE(events("file").empty()) << name;
    }
}

}  // namespace
}  // namespace rendertest
