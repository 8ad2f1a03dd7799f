// SoftwareCopies_test.cpp — sprites that are neither turned nor sheared are copied by
// the software renderer: every pixel shows the texel under its centre, the tint and
// opacity apply as on triangles, and copies keep their place among triangles.
#include "RenderFixture.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"

namespace rendertest {
namespace {

using engine::Ref;
using engine::Texture;

// Each texel says where it is: red = x, green = y (pictures up to 256 a side).
Ref<Texture> coordinates(int w, int h) {
    return Texture::fromPixels(w, h, pixels(w, h, [](int x, int y) {
        return Rgba{uint8_t(x), uint8_t(y), 0, 255};
    }));
}

std::vector<uint8_t> draw(engine::Node* root, int w, int h, engine::Size design, bool copies = true) {
    engine::SdlRenderer renderer(w, h, engine::SdlRenderer::Role::Offscreen);
    renderer.setDesignSize(design);
    renderer.setFastCopies(copies);
    renderer.beginFrame();
    root->visit(renderer, engine::AffineTransform::identity());
    std::vector<uint8_t> rgba = renderer.readPixels(&w, &h);
    renderer.endFrame();
    return rgba;
}

// A picture larger than the filler's largest triangle and stretched by whole factors
// was cut into triangles whose corners rounded to texels: about half the pixels showed
// a neighbouring texel.
TEST_F(RenderFixture, AStretchedPictureShowsTheTexelUnderEachPixel) {
    struct Case {
        int side, factor;
        float mirrorX, mirrorY;
    } cases[] = {{200, 1, 1, 1}, {150, 2, 1, 1}, {150, 2, -1, 1}, {150, 2, 1, -1}, {100, 3, -1, -1}};
    for (const Case& c : cases) {
        const int out = c.side * c.factor;
        Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(coordinates(c.side, c.side));
        sprite->setPosition(c.side / 2.0f, c.side / 2.0f);
        sprite->setScale(c.mirrorX, c.mirrorY);
        const std::vector<uint8_t> rgba = draw(sprite.get(), out, out, engine::Size(c.side, c.side));
        int wrong = 0;
        for (int y = 0; y < out; ++y)
            for (int x = 0; x < out; ++x) {
                int tx = x / c.factor, ty = y / c.factor;
                if (c.mirrorX < 0) tx = c.side - 1 - tx;
                if (c.mirrorY < 0) ty = c.side - 1 - ty;
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * out + x) * 4];
                wrong += p[0] != tx || p[1] != ty;
            }
        EXPECT_EQ(wrong, 0) << c.side << " x" << c.factor << " mirror " << c.mirrorX << "," << c.mirrorY;
    }
}

TEST_F(RenderFixture, ACopyTintsAndFadesAsTrianglesDo) {
    Ref<Texture> picture = Texture::fromPixels(32, 32, pixels(32, 32, [](int x, int y) {
        return Rgba{uint8_t(x * 8), uint8_t(y * 8), 90, 255};
    }));
    for (uint8_t opacity : {uint8_t(255), uint8_t(140)}) {
        Ref<engine::Node> root = engine::Node::create();
        Ref<engine::Sprite> under = engine::Sprite::createWithTexture(picture);
        under->setPosition(32, 32);
        under->setScale(2);
        Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(picture);
        sprite->setPosition(20, 20);
        sprite->setColor(engine::Color3B{100, 150, 200});
        sprite->setOpacity(opacity);
        root->addChild(under);
        root->addChild(sprite);
        const engine::Size design(64, 64);
        const std::vector<uint8_t> copied = draw(root.get(), 64, 64, design, true);
        const std::vector<uint8_t> rasterised = draw(root.get(), 64, 64, design, false);
        int differ = 0;
        for (size_t i = 0; i < copied.size(); i += 4)
            for (int k = 0; k < 3; ++k) differ += std::abs(int(copied[i + k]) - int(rasterised[i + k])) > 1;
        EXPECT_EQ(differ, 0) << "opacity " << int(opacity);
    }
}

// One batch: a turned sprite, an upright one over it, a turned one over both. The
// copy must land between the two triangle runs.
TEST_F(RenderFixture, CopiesKeepTheirPlaceAmongTriangles) {
    Ref<Texture> white = Texture::fromPixels(8, 8, std::vector<uint8_t>(8 * 8 * 4, 255));
    Ref<engine::Node> root = engine::Node::create();
    const engine::Color3B colours[3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    const float rotations[3] = {45, 0, 45};
    const float xs[3] = {20, 28, 36};
    for (int i = 0; i < 3; ++i) {
        Ref<engine::Sprite> s = engine::Sprite::createWithTexture(white);
        s->setPosition(xs[i], 32);
        s->setScale(2);
        s->setRotation(rotations[i]);
        s->setColor(colours[i]);
        root->addChild(s);
    }
    const std::vector<uint8_t> rgba = draw(root.get(), 64, 64, engine::Size(64, 64));
    auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(64 - 1 - y) * 64 + x) * 4]; };
    const auto colourAt = [&](int x) {
        const uint8_t* p = at(x, 32);
        return engine::Color3B{p[0], p[1], p[2]};
    };
    EXPECT_EQ(colourAt(12), colours[0]) << "only the first covers x 12";
    EXPECT_EQ(colourAt(22), colours[1]) << "the copy covers the first";
    EXPECT_EQ(colourAt(34), colours[2]) << "the last covers the copy";
}

}  // namespace
}  // namespace rendertest
