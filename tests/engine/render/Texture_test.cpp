// Texture_test.cpp — loading, bad pictures, the cache, device copies after a reset.
#include "RenderFixture.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace rendertest {
namespace {

using engine::Ref;
using engine::Texture;
using engine::TextureCache;

// Follows a picture from its file through Texture and TextureCache to the nodes that hold it and
// the renderer's device copies. Pictures are written by the fixture, loaded by name and compared
// as pixels, while failures are counted as log lines. The tests depend on shared ownership: a
// texture lives as long as the cache or a node refers to it, and the renderer must find it in
// either case.
class TextureTest : public RenderFixture {};

TEST_F(TextureTest, LoadsAPictureAsStraightAlphaRgba) {
    // At x 2 red is 200 over an alpha of 52. Premultiplied storage would turn that red into about
    // 41, so equality shows that the colours stay untouched.
    auto px = pixels(3, 2, [](int x, int y) { return Rgba{uint8_t(x * 100), uint8_t(y * 200), 7, uint8_t(50 + x)}; });
    writePicture("small.png", 3, 2, px);
    Ref<Texture> t = Texture::fromAsset("small.png");
    ASSERT_EQ(t->width(), 3);
    ASSERT_EQ(t->height(), 2);
    EXPECT_EQ(t->pixels(), px);
}

TEST_F(TextureTest, MissingOrCorruptPictureGivesAnEmptyTextureAndOneLogLine) {
    // The signature is a correct PNG one, so the file starts like a picture and fails only in what
    // follows.
    writeText("corrupt.png", "\x89PNG\r\n\x1a\nthis is not a picture");
    for (const char* name : {"absent.png", "corrupt.png"}) {
        engine::Trace::instance().clearCaptured();
        Ref<Texture> t = Texture::fromAsset(name);
        ASSERT_TRUE(t) << name;
        EXPECT_TRUE(t->empty()) << name;
        EXPECT_EQ(logLinesMentioning(name), 1) << name;
    }
}

TEST_F(TextureTest, MissingSpriteExistsWithAZeroBoxAndDrawsNothing) {
    Ref<engine::Sprite> s = engine::Sprite::create("absent.png");
    ASSERT_TRUE(s);
    s->setPosition(10, 10);
    EXPECT_EQ(s->boundingBox().size, engine::Size(0, 0));
    engine::RecordingRenderer rec;
    rec.beginFrame();
    s->visit(rec, engine::AffineTransform::identity());
    rec.endFrame();
    EXPECT_EQ(rec.triangleCount(), 0);
}

TEST_F(TextureTest, CacheLoadsOnceAndLogsAMissingNameOnce) {
    writePicture("a.png", 2, 2, pixels(2, 2, [](int, int) { return Rgba{1, 2, 3, 4}; }));
    auto& cache = TextureCache::instance();
    EXPECT_EQ(cache.add("a.png").get(), cache.add("a.png").get());
    cache.add("gone.png");
    cache.add("gone.png");
    EXPECT_EQ(logLinesMentioning("gone.png"), 1);
    // The missing name keeps an entry of its own beside a.png.
    EXPECT_EQ(cache.count(), 2);
}

TEST_F(TextureTest, DropUnusedKeepsWhatNodesHoldAndDropAllLeavesNodesTheirs) {
    for (const char* n : {"held.png", "loose.png"})
        writePicture(n, 2, 2, pixels(2, 2, [](int, int) { return Rgba{9, 9, 9, 255}; }));
    auto& cache = TextureCache::instance();
    // The sprite's reference is what makes held.png count as used; loose.png is left with the
    // cache's alone.
    Ref<engine::Sprite> holder = engine::Sprite::create("held.png");
    cache.add("loose.png");
    cache.removeUnusedTextures();
    EXPECT_TRUE(cache.contains("held.png"));
    EXPECT_FALSE(cache.contains("loose.png"));
    cache.removeAllTextures();
    EXPECT_EQ(cache.count(), 0);
    // Emptying the cache gives up its own references, so the sprite's texture must still be there
    // with its size.
    ASSERT_TRUE(holder->texture());
    EXPECT_EQ(holder->texture()->width(), 2);
}

TEST_F(TextureTest, SurfaceRecreationRebuildsEveryLiveTexture) {
    writePicture("c.png", 4, 4, pixels(4, 4, [](int, int) { return Rgba{0, 0, 255, 255}; }));
    engine::SdlRenderer renderer(32, 32, engine::SdlRenderer::Role::Offscreen);
    renderer.setDesignSize(engine::Size(32, 32));
    Ref<engine::Sprite> cached = engine::Sprite::create("c.png");
    Ref<engine::Sprite> nodeOnly = engine::Sprite::createWithTexture(
        Texture::fromPixels(4, 4, pixels(4, 4, [](int, int) { return Rgba{255, 0, 0, 255}; })));
    TextureCache::instance().removeAllTextures();   // c.png now lives through its node only
    cached->setPosition(8, 16);
    cached->setScale(4);
    nodeOnly->setPosition(24, 16);
    nodeOnly->setScale(4);

    // Nothing has been drawn yet, so the count below comes from the resize and not from a first
    // use.
    renderer.setSurfaceSize(64, 32);
    // A lower bound, since other live textures may be counted as well.
    EXPECT_GE(renderer.deviceTextureCount(), 2);
    renderer.beginFrame();
    cached->visit(renderer, engine::AffineTransform::identity());
    nodeOnly->visit(renderer, engine::AffineTransform::identity());
    renderer.endFrame();
    int w = 0, h = 0;
    auto frame = renderer.readPixels(&w, &h);
    ASSERT_EQ(w, 64);   // the design area stays 32 x 32: x is stretched by 2
    ASSERT_EQ(h, 32);
    auto px = [&](int x, int y) { return &frame[(static_cast<size_t>(y) * w + x) * 4]; };
    // The sprite is 4 x 4 scaled by 4, so it spans design x 0 to 16, which is pixels 0 to 32 after
    // the stretch.
    EXPECT_EQ(px(16, 16)[2], 255);   // design x 8 → pixel 16
    EXPECT_EQ(px(48, 16)[0], 255);   // design x 24 → pixel 48
}

}  // namespace
}  // namespace rendertest
