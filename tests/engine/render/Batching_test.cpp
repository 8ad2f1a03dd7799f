// Batching_test.cpp — which triangles share a draw call.
#include "RenderFixture.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Sprite.h"

namespace rendertest {
namespace {

using engine::BlendMode;
using engine::Ref;
using engine::Texture;

// Draws small node trees, and once bare triangles, into a RecordingRenderer and checks the batches
// it collected. The tests fix three rules: neighbours in drawing order merge when texture and
// blend mode agree, triangles without area vanish before they can split a run, and vertices arrive
// in world coordinates with their colour. plain() makes the one-colour textures that tell sprites
// apart; the shade itself is not checked.
Ref<Texture> plain(uint8_t shade) {
    return Texture::fromPixels(2, 2, pixels(2, 2, [=](int, int) { return Rgba{shade, shade, shade, 255}; }));
}

struct BatchCase {
    const char* what;
    // Runs parallel to blendOfSprite: entry i of both describes sprite i, so the two lists need
    // the same length.
    std::vector<int> textureOfSprite;        // index into two textures
    std::vector<BlendMode> blendOfSprite;
    int expectedBatches;
};

TEST(BatchingTest, ConsecutiveTrianglesSharingTextureAndBlendMerge) {
    engine::setLogToStderr(false);
    const BlendMode N = BlendMode::Normal, A = BlendMode::Additive;
    // Only neighbours merge: N, A, A, N gives the runs N, AA and N, so three batches, although the
    // first and last would match. Textures 0, 1, 0, 1 never have an equal neighbour and stay at
    // four.
    const BatchCase cases[] = {
        {"one texture", {0, 0, 0, 0}, {N, N, N, N}, 1},
        {"alternating textures", {0, 1, 0, 1}, {N, N, N, N}, 4},
        {"runs of textures", {0, 0, 1, 1}, {N, N, N, N}, 2},
        {"blend change splits", {0, 0, 0, 0}, {N, A, A, N}, 3},
    };
    Ref<Texture> textures[2] = {plain(10), plain(200)};
    for (const auto& c : cases) {
        Ref<engine::Node> root = engine::Node::create();
        for (size_t i = 0; i < c.textureOfSprite.size(); ++i) {
            Ref<engine::Sprite> s = engine::Sprite::createWithTexture(textures[c.textureOfSprite[i]]);
            s->setBlendMode(c.blendOfSprite[i]);
            root->addChild(s);
        }
        // A new recorder for each case, so batches and triangles count from zero.
        engine::RecordingRenderer rec;
        rec.beginFrame();
        root->visit(rec, engine::AffineTransform::identity());
        rec.endFrame();
        EXPECT_EQ(static_cast<int>(rec.batches().size()), c.expectedBatches) << c.what;
        // A sprite is a quad of two triangles, and their number must not depend on how they were
        // batched.
        EXPECT_EQ(rec.triangleCount(), 2 * static_cast<int>(c.textureOfSprite.size())) << c.what;
    }
}

// A node at scale 0 (the play scene's strip letters between their pops) has corners
// that coincide: it shows nothing and must not cut the run of the nodes around it.
TEST(BatchingTest, TrianglesWithoutAreaDrawNothingAndSplitNoBatch) {
    engine::setLogToStderr(false);
    struct Case {
        const char* what;
        std::vector<int> textureOfSprite;
        std::vector<std::pair<float, float>> scaleOfSprite;
        int expectedBatches, expectedTriangles;
    };
    // In the first row the middle sprite has the other texture but no area. Once it is dropped,
    // the outer two are neighbours: one batch of 2 x 2 = 4 triangles. At scale 1e-3 the middle
    // sprite still has area, so it counts and cuts the run into three batches with six triangles.
    const Case cases[] = {
        {"scale 0 between two of one picture", {0, 1, 0}, {{1, 1}, {0, 0}, {1, 1}}, 1, 4},
        {"flat in x only", {0, 1, 0}, {{1, 1}, {0, 1}, {1, 1}}, 1, 4},
        {"flat in y only", {0, 1, 0}, {{1, 1}, {1, 0}, {1, 1}}, 1, 4},
        {"everything at scale 0", {0, 1}, {{0, 0}, {0, 0}}, 0, 0},
        {"tiny is not nothing", {0, 1, 0}, {{1, 1}, {1e-3f, 1e-3f}, {1, 1}}, 3, 6},
    };
    Ref<Texture> textures[2] = {plain(10), plain(200)};
    for (const auto& c : cases) {
        Ref<engine::Node> root = engine::Node::create();
        for (size_t i = 0; i < c.textureOfSprite.size(); ++i) {
            Ref<engine::Sprite> s =
                engine::Sprite::createWithTexture(textures[c.textureOfSprite[i]]);
            // Away from the origin, corners are 20 plus a scaled offset. At scale 1e-3 a 2 x 2
            // picture reaches from 19.999 to 20.001, which are still distinct floats, so the tiny
            // sprite does not collapse.
            s->setPosition(20, 20);
            s->setScaleX(c.scaleOfSprite[i].first);
            s->setScaleY(c.scaleOfSprite[i].second);
            root->addChild(s);
        }
        engine::RecordingRenderer rec;
        rec.beginFrame();
        root->visit(rec, engine::AffineTransform::identity());
        rec.endFrame();
        EXPECT_EQ(static_cast<int>(rec.batches().size()), c.expectedBatches) << c.what;
        EXPECT_EQ(rec.triangleCount(), c.expectedTriangles) << c.what;
    }
}

TEST(BatchingTest, CornersInALineAreDroppedAndTheRestOfTheDrawKept) {
    engine::Vertex v[4];
    // Corners 0, 1 and 2 are (0,0), (10,5) and (20,10), where y is always half of x. They are
    // three different points, so a check for coinciding corners alone would miss this triangle.
    const float xs[4] = {0, 10, 20, 0}, ys[4] = {0, 5, 10, 10};  // 0, 1, 2 on one line
    for (int i = 0; i < 4; ++i) v[i].x = xs[i], v[i].y = ys[i];
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    engine::RecordingRenderer rec;
    rec.beginFrame();
    rec.drawTriangles(nullptr, BlendMode::Normal, v, 4, idx, 6);
    rec.endFrame();
    ASSERT_EQ(rec.batches().size(), 1u);
    EXPECT_EQ(rec.triangleCount(), 1);
    const std::vector<engine::Vertex>& kept = rec.batches()[0].vertices;
    // The batch holds the kept triangle's own three corners in index order, not the four vertices
    // passed in.
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[1].x, 20);  // the second triangle: corners 0, 2, 3
    EXPECT_EQ(kept[2].y, 10);
    EXPECT_EQ(kept[2].x, 0);
}

TEST(BatchingTest, WorldTransformReachesTheVertices) {
    Ref<engine::Node> parent = engine::Node::create();
    parent->setPosition(100, 50);
    parent->setScale(2);
    Ref<engine::Sprite> s = engine::Sprite::createWithTexture(
        Texture::fromPixels(10, 4, std::vector<uint8_t>(10 * 4 * 4, 255)));
    s->setPosition(5, 5);   // centre at parent (5, 5) → world (110, 60); 20 x 8 on screen
    s->setColor(engine::Color3B{10, 20, 30});
    s->setOpacity(40);
    parent->addChild(s);
    engine::RecordingRenderer rec;
    rec.beginFrame();
    parent->visit(rec, engine::AffineTransform::identity());
    rec.endFrame();
    ASSERT_EQ(rec.batches().size(), 1u);
    // The bounds start inside out, so the first vertex replaces all four.
    float minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
    for (const auto& v : rec.batches()[0].vertices) {
        minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
        minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
        // Red stays 10 beside an alpha of 40: the vertex colour is not multiplied by the opacity,
        // which would leave about 10 x 40 / 255 = 1.6.
        EXPECT_EQ(v.r, 10);
        EXPECT_EQ(v.a, 40);
    }
    // The parent's scale applies to the child's offset and size alike: x is 100 + 2 x 5 = 110 with
    // half a width of 10 on either side, y is 60 with half a height of 4.
    EXPECT_FLOAT_EQ(minX, 100);
    EXPECT_FLOAT_EQ(maxX, 120);
    EXPECT_FLOAT_EQ(minY, 56);
    EXPECT_FLOAT_EQ(maxY, 64);
}

}  // namespace
}  // namespace rendertest
