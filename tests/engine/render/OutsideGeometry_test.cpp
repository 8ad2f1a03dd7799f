// OutsideGeometry_test.cpp — sizes and coordinates from outside never reach the
// rasteriser whole: what misses the output is dropped, what reaches far past it is
// cut, and what shows is the same picture.
#include <cmath>
#include <limits>

#include "RenderFixture.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/TriangleClip.h"

namespace rendertest {
namespace {

using engine::Ref;
using engine::Texture;
using engine::TriangleClip;
using engine::Vertex;

const engine::Rect kDesign(0, 0, 568, 320);

Vertex at(float x, float y, float u = 0, float v = 0) {
    Vertex p;
    p.x = x, p.y = y, p.u = u, p.v = v;
    return p;
}

// Texture coordinates are affine in position on a triangle: solve them at (x, y).
void uvAt(const Vertex& a, const Vertex& b, const Vertex& c, double x, double y, double& u,
          double& v) {
    const double det = (double(b.x) - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (double(b.y) - a.y);
    const double s = ((x - a.x) * (double(c.y) - a.y) - (double(c.x) - a.x) * (y - a.y)) / det;
    const double t = ((double(b.x) - a.x) * (y - a.y) - (x - a.x) * (double(b.y) - a.y)) / det;
    u = a.u + s * (double(b.u) - a.u) + t * (double(c.u) - a.u);
    v = a.v + s * (double(b.v) - a.v) + t * (double(c.v) - a.v);
}

TEST(TriangleClipTest, KeepsDropsOrCutsByWhereTheTriangleLies) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Vertex a, b, c;
        TriangleClip::Fate fate;
    } cases[] = {
        {"on screen", at(10, 10), at(100, 10), at(10, 100), TriangleClip::Fate::Keep},
        {"a little past the edge", at(-300, -100), at(800, 10), at(10, 600), TriangleClip::Fate::Keep},
        {"left of the output", at(-50, 10), at(-1, 10), at(-20, 300), TriangleClip::Fate::Drop},
        {"far above", at(0, 1e9f), at(10, 1e9f), at(0, 2e9f), TriangleClip::Fate::Drop},
        {"a corner not a number", at(10, 10), at(nan, 10), at(10, 100), TriangleClip::Fate::Drop},
        {"scaled by millions", at(-1e9f, -1e9f), at(1e9f, -1e9f), at(0, 1e9f), TriangleClip::Fate::Cut},
    };
    const TriangleClip clip(kDesign);
    for (const Case& c : cases) EXPECT_EQ(clip.fateOf(c.a, c.b, c.c), c.fate) << c.what;
}

TEST(TriangleClipTest, ACutTriangleKeepsItsPictureInsideTheMargin) {
    const TriangleClip clip(kDesign);
    const Vertex a = at(-2e9f, -1e9f, 0, 1), b = at(3e9f, -1e9f, 1, 1), c = at(-2e9f, 4e9f, 0, 0);
    Vertex out[TriangleClip::kMaxCorners];
    const int count = clip.cut(a, b, c, out);
    ASSERT_GE(count, 3);
    for (int i = 0; i < count; ++i) {
        EXPECT_GE(out[i].x, -568.0f);
        EXPECT_LE(out[i].x, 2 * 568.0f);
        EXPECT_GE(out[i].y, -320.0f);
        EXPECT_LE(out[i].y, 2 * 320.0f);
    }
    // The cut polygon is the margin itself here; its texture coordinates are the
    // original triangle's at the same points.
    for (int i = 0; i < count; ++i) {
        double u = 0, v = 0;
        uvAt(a, b, c, out[i].x, out[i].y, u, v);
        EXPECT_NEAR(out[i].u, u, 1e-6) << "corner " << i;
        EXPECT_NEAR(out[i].v, v, 1e-6) << "corner " << i;
    }
}

class OutsideGeometryTest : public RenderFixture {
protected:
    // 64 x 64 in four 32 x 32 quarters: red top-left, green top-right, blue
    // bottom-left, white bottom-right.
    static Ref<Texture> quarters() {
        return Texture::fromPixels(64, 64, pixels(64, 64, [](int x, int y) {
            if (y < 32) return x < 32 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255};
            return x < 32 ? Rgba{0, 0, 255, 255} : Rgba{255, 255, 255, 255};
        }));
    }
};

// The sprite is placed so that, at any huge scale and a small turn, the output looks
// at the middle of its top-right quarter. (The software filler rounds texture
// coordinates at corners to texels, so the view is kept away from the seams.)
TEST_F(OutsideGeometryTest, AHugelyScaledSpriteShowsItsVisiblePartOnly) {
    for (float scale : {100000.0f, 2147483647.0f}) {
        for (float rotation : {0.0f, 10.0f}) {
            engine::SdlRenderer renderer(284, 160, engine::SdlRenderer::Role::Offscreen);
            Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(quarters());
            sprite->setPosition(-16 * scale, -16 * scale);
            sprite->setScale(scale);
            sprite->setRotation(rotation);
            renderer.beginFrame();
            sprite->visit(renderer, engine::AffineTransform::identity());
            int w = 0, h = 0;
            const std::vector<uint8_t> rgba = renderer.readPixels(&w, &h);
            renderer.endFrame();
            ASSERT_EQ(w * h * 4, static_cast<int>(rgba.size()));
            int green = 0;
            for (size_t i = 0; i < rgba.size(); i += 4)
                green += rgba[i] == 0 && rgba[i + 1] == 255 && rgba[i + 2] == 0;
            EXPECT_EQ(green, w * h) << "scale " << scale << ", rotation " << rotation;
        }
    }
}

TEST_F(OutsideGeometryTest, WhatReachesTheBackendStaysNearTheOutput) {
    engine::RecordingRenderer recorder;
    recorder.setVisibleArea(kDesign);
    Ref<engine::Node> root = engine::Node::create();
    for (float scale : {1.0f, 100000.0f, 2147483647.0f}) {
        Ref<engine::Sprite> sprite = engine::Sprite::createWithTexture(quarters());
        sprite->setPosition(100, 100);
        sprite->setScale(scale);
        sprite->setRotation(30);
        root->addChild(sprite);
    }
    Ref<engine::Sprite> offside = engine::Sprite::createWithTexture(quarters());
    offside->setPosition(-5000, 100);
    root->addChild(offside);
    recorder.beginFrame();
    root->visit(recorder, engine::AffineTransform::identity());
    recorder.endFrame();
    EXPECT_LE(recorder.triangleCount(), 2 + 2 * 5) << "each cut triangle is a fan of at most five";
    for (const auto& batch : recorder.batches())
        for (const Vertex& v : batch.vertices) {
            EXPECT_GE(v.x, -568.0f);
            EXPECT_LE(v.x, 2 * 568.0f);
            EXPECT_GE(v.y, -320.0f);
            EXPECT_LE(v.y, 2 * 320.0f);
        }
}

}  // namespace
}  // namespace rendertest
