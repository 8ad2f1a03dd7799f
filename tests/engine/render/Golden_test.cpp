// Golden_test.cpp — small scenes drawn by the software renderer against references,
// plus a few pixels checked by formula so a wrong reference cannot hide a bug.
#include <functional>

#include "support/GoldenImage.h"
#include "RenderFixture.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Label.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"

namespace rendertest {
namespace {

using engine::Node;
using engine::Ref;

// Draws small node trees into an offscreen 64 x 64 frame and checks the pixels read back. The
// fixture writes its pictures and font into the scratch directory, the builder functions assemble
// scenes from them by name, and drawScene turns a scene into RGBA bytes. One test compares every
// listed scene with a stored reference; the others read single pixels and compare them with values
// worked out from the blend formulas. The builders load files, so they may only run once SetUp has
// written them.
constexpr int kSide = 64;

class GoldenTest : public RenderFixture {
protected:
    void SetUp() override {
        // Must come first: the base class creates the scratch directory and makes it the asset
        // directory that the files below are written to.
        RenderFixture::SetUp();
        writePicture("marker.png", 16, 8, markerPixels());
        // Soft-edged white dot, 16 x 16, for blending.
        writePicture("dot.png", 16, 16, pixels(16, 16, [](int x, int y) {
            // Texels closer than 7 to (8, 8) are opaque, so the middle of each drawn dot has full
            // texture alpha and the blend test sees only the sprite's opacity.
            const int dx = x - 8, dy = y - 8;
            return Rgba{255, 255, 255, static_cast<uint8_t>(dx * dx + dy * dy < 49 ? 255 : 0)};
        }));
        writeFont();
    }

    // Two glyphs on a 32 x 16 page: 'A' a solid 6 x 10 block, 'B' a 6 x 10 frame.
    void writeFont() {
        // Only alpha differs between glyph and background, so the label's colour alone decides
        // what shows.
        writePicture("font/page.png", 32, 16, pixels(32, 16, [](int x, int y) {
            const bool inA = x < 6 && y < 10;
            const bool inB = x >= 8 && x < 14 && y < 10 && (x == 8 || x == 13 || y == 0 || y == 9);
            return Rgba{255, 255, 255, static_cast<uint8_t>(inA || inB ? 255 : 0)};
        }));
        // The char rectangles must match the blocks painted in page.png: id 65 at x 0 and id 66 at
        // x 8, both 6 x 10. The kerning pair brings B one unit closer after A, but not A after B,
        // so the two label lines lay out differently.
        writeText("font/tiny.fnt",
                  "info face=\"Tiny\" size=10 unicode=1\r\n"
                  "common lineHeight=12 base=10 scaleW=32 scaleH=16 pages=1 packed=0\r\n"
                  "page id=0 file=\"page.png\"\r\n"
                  "chars count=2\r\n"
                  "char id=65 x=0 y=0 width=6 height=10 xoffset=0 yoffset=1 xadvance=7 page=0 chnl=15\r\n"
                  "char id=66 x=8 y=0 width=6 height=10 xoffset=1 yoffset=1 xadvance=8 page=0 chnl=15\r\n"
                  "kernings count=1\r\n"
                  "kerning first=65 second=66 amount=-1\r\n");
    }

    // Uses a new renderer for each call, so no scene sees another's pixels. The design size equals
    // the output size, which makes one scene unit one pixel. The caller keeps ownership of root
    // and must hold it until this returns.
    std::vector<uint8_t> drawScene(Node* root) {
        engine::SdlRenderer renderer(kSide, kSide, engine::SdlRenderer::Role::Offscreen);
        renderer.setDesignSize(engine::Size(kSide, kSide));
        renderer.beginFrame();
        root->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        int w = 0, h = 0;
        std::vector<uint8_t> rgba = renderer.readPixels(&w, &h);
        EXPECT_EQ(w, kSide);
        EXPECT_EQ(h, kSide);
        return rgba;
    }

    // Pixel (x, y) of a frame, y counted from the bottom like drawing coordinates.
    static Rgba at(const std::vector<uint8_t>& frame, int x, int yUp) {
        // Rows are stored top first, so y is flipped: (20, 28) is in row 63 - 28 = 35 and starts
        // at byte (35 * 64 + 20) * 4 = 9040. There is no bounds check; x and yUp must lie in
        // 0..63.
        const size_t i = (static_cast<size_t>(kSide - 1 - yUp) * kSide + x) * 4;
        return {frame[i], frame[i + 1], frame[i + 2], frame[i + 3]};
    }
};

struct GoldenCase {
    const char* name;
    std::function<Ref<Node>()> build;
};

Ref<Node> transformedSprite() {
    Ref<Node> root = Node::create();
    Ref<engine::Sprite> s = engine::Sprite::create("marker.png");
    s->setPosition(32, 32);
    // An off-centre anchor makes the rotation pivot visible: turning about the middle instead
    // would shift the whole picture.
    s->setAnchorPoint(engine::Vec2(0.25f, 0.5f));
    s->setScale(2);
    s->setRotation(30);
    s->setColor(engine::Color3B{255, 255, 128});
    s->setOpacity(128);
    root->addChild(s);
    return root;
}

Ref<Node> mirroredSprite() {
    Ref<Node> root = Node::create();
    Ref<engine::Sprite> s = engine::Sprite::create("marker.png");
    s->setPosition(32, 32);
    s->setScale(-2, 2);
    root->addChild(s);
    return root;
}

Ref<Node> label() {
    Ref<Node> root = Node::create();
    Ref<engine::Label> l = engine::Label::createWithBMFont("font/tiny.fnt", "AB\nBA");
    l->setPosition(32, 32);
    l->setScale(2);
    l->setColor(engine::Color3B{255, 200, 0});
    root->addChild(l);
    return root;
}

Ref<Node> colourLayers() {
    Ref<Node> root = Node::create();
    root->addChild(engine::ColorLayer::create(engine::Color4B{255, 0, 0, 255}, 64, 64));
    Ref<engine::ColorLayer> top = engine::ColorLayer::create(engine::Color4B{0, 128, 255, 200}, 40, 20);
    top->setPosition(10, 10);
    root->addChild(top);
    return root;
}

Ref<Node> blends() {
    Ref<Node> root = Node::create();
    root->addChild(engine::ColorLayer::create(engine::Color4B{60, 60, 60, 255}, 64, 64));
    // At scale 2 the opaque part of a dot reaches less than 14 from its centre. The centres are 24
    // apart, so neither dot covers the other's centre, where the blend test reads its pixels.
    const float xs[2] = {20, 44};
    for (int i = 0; i < 2; ++i) {
        Ref<engine::Sprite> s = engine::Sprite::create("dot.png");
        s->setPosition(xs[i], 32);
        s->setScale(2);
        s->setColor(engine::Color3B{200, 100, 50});
        s->setOpacity(128);
        s->setBlendMode(i == 0 ? engine::BlendMode::Normal : engine::BlendMode::Additive);
        root->addChild(s);
    }
    return root;
}

TEST_F(GoldenTest, ScenesMatchTheirReferences) {
    const GoldenCase cases[] = {
        {"sprite_rotated_anchored_tinted", transformedSprite},
        {"sprite_mirrored", mirroredSprite},
        {"label_two_lines", label},
        {"colour_layers", colourLayers},
        {"blend_normal_additive", blends},
    };
    for (const auto& c : cases) {
        // root holds the only reference kept here to the scene, and drawScene takes a bare
        // pointer, so it has to live through the next line.
        Ref<Node> root = c.build();
        EXPECT_TRUE(matchesGolden(c.name, kSide, kSide, drawScene(root.get()))) << c.name;
    }
}

TEST_F(GoldenTest, MirroredSpriteSwapsLeftAndRight) {
    Ref<Node> root = mirroredSprite();
    const auto frame = drawScene(root.get());
    // 32 x 16 on screen, centred: x 16..48, y 24..40. Mirrored: green left, red right,
    // the blue block at the top-right.
    const Rgba left = at(frame, 20, 28), right = at(frame, 44, 28), corner = at(frame, 45, 38);
    EXPECT_EQ(left.g, 255);
    EXPECT_EQ(left.r, 0);
    EXPECT_EQ(right.r, 255);
    EXPECT_EQ(right.g, 0);
    // Pixel 45 is 2 to 3 pixels in from the right edge at 48, which at scale 2 is stored column 1;
    // y 38 falls in stored row 0. Both lie within the blue 4 x 4 block.
    EXPECT_EQ(corner.b, 255);
    EXPECT_EQ(at(frame, 10, 28).r, 0);   // outside the sprite: the clear colour
}

TEST_F(GoldenTest, ColourLayerBlendsStraightAlphaOverWhatIsBelow) {
    Ref<Node> root = colourLayers();
    const auto frame = drawScene(root.get());
    // a is about 0.784, so blue-green over opaque red should give roughly (55, 100, 200). The
    // tolerance of 2 allows for rounding in the blend.
    const float a = 200 / 255.0f;
    const Rgba inside = at(frame, 30, 20);
    EXPECT_NEAR(inside.r, 255 * (1 - a), 2);
    EXPECT_NEAR(inside.g, 128 * a, 2);
    EXPECT_NEAR(inside.b, 255 * a, 2);
    const Rgba outside = at(frame, 55, 55);
    EXPECT_EQ(outside.r, 255);
    EXPECT_EQ(outside.b, 0);
}

TEST_F(GoldenTest, AdditiveAddsWhereNormalMixes) {
    Ref<Node> root = blends();
    const auto frame = drawScene(root.get());
    // With a about 0.502 over grey 60, red comes to about 130 when mixed and 160 when added; blue
    // comes to about 55 and 85. No sum reaches 255, so clamping cannot hide a difference.
    const float a = 128 / 255.0f;
    const Rgba normal = at(frame, 20, 32), additive = at(frame, 44, 32);
    EXPECT_NEAR(normal.r, 200 * a + 60 * (1 - a), 3);
    EXPECT_NEAR(normal.b, 50 * a + 60 * (1 - a), 3);
    EXPECT_NEAR(additive.r, 60 + 200 * a, 3);
    EXPECT_NEAR(additive.b, 60 + 50 * a, 3);
}

TEST_F(GoldenTest, HalfTransparentTintScalesTheColourAndAlpha) {
    Ref<Node> root = Node::create();
    Ref<engine::Sprite> s = engine::Sprite::create("marker.png");
    s->setPosition(32, 32);
    s->setScale(2);
    s->setColor(engine::Color3B{128, 255, 255});
    s->setOpacity(128);
    root->addChild(s);
    const auto frame = drawScene(root.get());
    const Rgba green = at(frame, 44, 28);   // green half, over black
    EXPECT_NEAR(green.g, 255 * 128 / 255.0, 3);
    EXPECT_EQ(green.r, 0);
    // Tint and opacity both scale red: 255 * 128/255 * 128/255 is about 64. At y 28 the pixel is
    // in the lower half of the sprite, clear of the blue block.
    const Rgba red = at(frame, 26, 28);
    EXPECT_NEAR(red.r, 128 * 128 / 255.0, 3);
}

}  // namespace
}  // namespace rendertest
