// GlesContextLoss_test.cpp — the host loses its GL context under a running play scene
// and reports its surface again: the library rebuilds its drawing state from memory
// and the next frame is the same picture, with no scene rebuilt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/render_gles/GlesRenderer.h"
#include "engine/render_gles/HeadlessSurface.h"
#include "game/PlayArea.h"
#include "game/common/Globals.h"
#include "support/Harness.h"

namespace {

using pellowin::test::Harness;
using pellowin::test::HarnessOptions;

std::vector<uint8_t> frameOf(Harness& h) {
    int w = 0, h2 = 0;
    return h.renderer()->readPixels(&w, &h2);
}

int liveNonEmptyTextures() {
    const std::vector<engine::Texture*> live = engine::Texture::liveTextures();
    return static_cast<int>(std::count_if(live.begin(), live.end(),
                                          [](const engine::Texture* t) { return !t->empty(); }));
}

TEST(GlesContextLoss, APlaySceneComesBackTheSameWithoutARebuild) {
    HarnessOptions options;
    options.glesRenderer = true;
    options.memorySettings = true;
    options.surfaceWidth = 568;
    options.surfaceHeight = 320;
    Harness h(options);
    ASSERT_EQ(h.drawing()->kind(), engine::HeadlessSurface::Kind::Gles);
    h.advance(2.5);
    MainAlpbhabet = 6;   // F word 3: pulsing pictures, a skeleton pair, the strip
    SubAlphabet = 3;
    engine::Director::instance().replaceScene(PlayArea::scene());
    h.advance(3.0);
    h.pause();   // the picture stands still, so it can be compared across the loss
    h.frames(1);
    const std::vector<uint8_t> before = frameOf(h);
    ASSERT_FALSE(before.empty());
    const engine::Scene* scene = h.runningScene();
    const size_t scenes = h.events("scene").size();
    const int cached = engine::TextureCache::instance().count();
    h.clearEvents();

    h.surface(568, 320);   // a new context: every GL object of the old one is gone
    auto* gles = dynamic_cast<engine::GlesRenderer*>(h.renderer());
    ASSERT_NE(gles, nullptr);
    EXPECT_EQ(gles->deviceRebuilds(), 1);
    EXPECT_EQ(gles->deviceTextureCount(), liveNonEmptyTextures()) << "every texture re-uploaded";
    h.frames(1);

    EXPECT_TRUE(frameOf(h) == before) << "the same picture after the loss";
    EXPECT_EQ(h.runningScene(), scene);
    EXPECT_TRUE(h.events("scene").empty()) << "no scene rebuilt (" << scenes << " before)";
    EXPECT_EQ(engine::TextureCache::instance().count(), cached);
    int posts = 0;
    for (const auto& e : h.events("notification")) posts += e.value("name", "") == "event_come_to_foreground";
    EXPECT_EQ(posts, 1);
}

}  // namespace
