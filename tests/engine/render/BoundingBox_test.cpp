// BoundingBox_test.cpp — a sprite's box in its parent's space.
#include <cmath>

#include "RenderFixture.h"
#include "engine/render/Sprite.h"

namespace rendertest {
namespace {

// Checks the box a sprite reports in its parent's space against hand-computed rectangles. Each row
// sets anchor, scale and rotation on a fresh 20 x 10 sprite at (100, 50), and the row's label is
// printed on failure.
struct BoxCase {
    const char* what;
    engine::Vec2 anchor;
    float scaleX, scaleY, rotation;
    engine::Rect expected;
};

TEST(BoundingBoxTest, HonoursAnchorScaleAndRotation) {
    // 20 x 10 turned 45°: width = height = (w + h) cos 45°.
    const float diag = (20 + 10) * std::cos(3.14159265f / 4);
    // The anchor stays at (100, 50) while the rest moves around it. Mirrored row: anchor 0.25 puts
    // the sprite 5 left and 15 right of it, scale -1 swaps that to 15 left and 5 right, so the box
    // starts at 85 and its width stays a positive 20.
    const BoxCase cases[] = {
        {"centre anchor", {0.5f, 0.5f}, 1, 1, 0, {90, 45, 20, 10}},
        {"bottom-left anchor", {0, 0}, 1, 1, 0, {100, 50, 20, 10}},
        {"bottom-centre anchor, scaled", {0.5f, 0}, 2, 3, 0, {80, 50, 40, 30}},
        {"mirrored", {0.25f, 0.5f}, -1, 1, 0, {85, 45, 20, 10}},
        {"quarter turn", {0.5f, 0.5f}, 1, 1, 90, {95, 40, 10, 20}},
        {"eighth turn", {0.5f, 0.5f}, 1, 1, 45, {100 - diag / 2, 50 - diag / 2, diag, diag}},
    };
    auto texture = engine::Texture::fromPixels(20, 10, std::vector<uint8_t>(20 * 10 * 4, 255));
    for (const auto& k : cases) {
        auto sprite = engine::Sprite::createWithTexture(texture);
        sprite->setPosition(100, 50);
        sprite->setAnchorPoint(k.anchor);
        sprite->setScale(k.scaleX, k.scaleY);
        sprite->setRotation(k.rotation);
        const engine::Rect box = sprite->boundingBox();
        EXPECT_NEAR(box.minX(), k.expected.minX(), 1e-3) << k.what;
        EXPECT_NEAR(box.minY(), k.expected.minY(), 1e-3) << k.what;
        EXPECT_NEAR(box.size.width, k.expected.size.width, 1e-3) << k.what;
        EXPECT_NEAR(box.size.height, k.expected.size.height, 1e-3) << k.what;
    }
}

}  // namespace
}  // namespace rendertest
