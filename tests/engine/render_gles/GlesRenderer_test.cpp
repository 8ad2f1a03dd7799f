// GlesRenderer_test.cpp — the GLES backend on an EGL pbuffer: where texels land,
// how blending mixes, render targets, and a lost context rebuilt from memory.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/render/SurfaceCap.h"
#include "engine/render/Texture.h"
#include "engine/render_gles/EglContext.h"
#include "engine/render_gles/GlesRenderer.h"

namespace {

using engine::BlendMode;
using engine::GlesRenderer;
using engine::Ref;
using engine::Texture;

// Draws small pictures through GlesRenderer into a 64 x 32 EGL pbuffer and compares the pixels
// read back with colours worked out by hand or with a second way of drawing the same thing. The
// helpers build textures and quads in drawing coordinates with y up, while the read-back has its
// first row at the top. The fixture makes the context before the renderer and releases them in the
// opposite order. Beyond plain drawing, the tests cover state that outlives a frame: device
// textures, scaled copies, offscreen targets and their rebuilding after a lost context.
constexpr int kW = 64, kH = 32;
using Rgba = std::array<int, 4>;

// Red, green on the top row; blue, white below.
Ref<Texture> fourTexels() {
    // Rows are given from the top, four bytes a texel.
    return Texture::fromPixels(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255},
                               "four");
}

Ref<Texture> solid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    // With a single texel every sample has the same colour, so filtering cannot disturb a blending
    // result.
    return Texture::fromPixels(1, 1, {r, g, b, a}, "solid");
}

// An axis-aligned quad over [x0, x1] x [y0, y1] in drawing coordinates (y up), the
// picture upright: v = 0 at the top edge.
void quad(engine::Renderer& r, Texture* t, BlendMode blend, float x0, float y0, float x1, float y1,
          engine::Color4B tint = {255, 255, 255, 255}) {
    engine::Vertex v[4];
    // Corners run from the bottom left, counter-clockwise: bottom left, bottom right, top right,
    // top left. The texture's v runs the other way from y, hence 1 at the bottom.
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    const float us[4] = {0, 1, 1, 0}, vs[4] = {1, 1, 0, 0};
    for (int i = 0; i < 4; ++i) {
        v[i].x = xs[i], v[i].y = ys[i], v[i].u = us[i], v[i].v = vs[i];
        v[i].r = tint.r, v[i].g = tint.g, v[i].b = tint.b, v[i].a = tint.a;
    }
    // Both triangles use the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    r.drawTriangles(t, blend, v, 4, idx, 6);
}

Rgba at(const std::vector<uint8_t>& rgba, int w, int x, int y) {
    // Here y counts rows from the top, opposite to the y that quad takes. The width must be that
    // of the buffer passed in, which is 16 for the small targets and not kW.
    const size_t i = (static_cast<size_t>(y) * w + x) * 4;
    return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

::testing::AssertionResult near(Rgba got, Rgba want, int tolerance = 2) {
    // The default tolerance of 2 leaves room for rounding in 8-bit blending. The first channel
    // beyond it ends the comparison, and the message then shows all four.
    for (int k = 0; k < 4; ++k)
        if (std::abs(got[k] - want[k]) > tolerance)
            return ::testing::AssertionFailure() << "got " << got[0] << "," << got[1] << "," << got[2]
                                                 << "," << got[3] << " want " << want[0] << ","
                                                 << want[1] << "," << want[2] << "," << want[3];
    return ::testing::AssertionSuccess();
}

// Gives each test its own context and renderer, so device counts and copy counters start afresh.
class GlesRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        std::string why;
        // The renderer creates its GL objects as it is built, so a context has to be there first.
        // If this fails, the assertion below ends SetUp before the renderer is touched.
        context_ = engine::EglContext::create(kW, kH, &why);
        ASSERT_NE(context_, nullptr) << "scripts/setup.sh installs Mesa's EGL: " << why;
        renderer_ = std::make_unique<GlesRenderer>(kW, kH);
        ASSERT_TRUE(renderer_->isReady());
        // One drawing unit is one pixel until a test sets another design size or surface size.
        renderer_->setDesignSize({kW, kH});
    }
    void TearDown() override {
        // The renderer goes first because its GL objects belong to the context. TearDown also runs
        // after a failed SetUp, where resetting an empty pointer does nothing.
        renderer_.reset();
        context_.reset();
        engine::setLogToStderr(true);
    }
    std::vector<uint8_t> frame() {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba = renderer_->readPixels(&w, &h);
        // These are EXPECT and not ASSERT because a fatal assertion cannot be used in a function
        // that returns a value.
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        return rgba;
    }

    // Declared before the renderer so that plain member destruction also releases the renderer
    // first.
    std::unique_ptr<engine::EglContext> context_;
    std::unique_ptr<GlesRenderer> renderer_;
};

TEST_F(GlesRendererTest, TexelsLandUprightAndTheReadBackRunsTopDown) {
    Ref<Texture> four = fourTexels();
    renderer_->beginFrame();
    // Two texels across 32 pixels put the texel centres at 8 and 24. Pixels 4 and 27 lie outside
    // that span, where clamped sampling gives one pure colour; pixel 16 lies midway, where red and
    // green each come to about half.
    quad(*renderer_, four.get(), BlendMode::Normal, 0, 0, 32, 32);
    renderer_->endFrame();
    const std::vector<uint8_t> px = frame();
    // Sampled at texel centres, away from the linear blend between texels.
    EXPECT_TRUE(near(at(px, kW, 4, 4), {255, 0, 0, 255}));      // top-left: red
    EXPECT_TRUE(near(at(px, kW, 27, 4), {0, 255, 0, 255}));     // top-right: green
    EXPECT_TRUE(near(at(px, kW, 4, 27), {0, 0, 255, 255}));     // bottom-left: blue
    EXPECT_TRUE(near(at(px, kW, 27, 27), {255, 255, 255, 255}));
    EXPECT_TRUE(near(at(px, kW, 48, 16), {0, 0, 0, 255}));      // the clear colour
    // Linear filtering: between red and green the colours mix.
    const Rgba middle = at(px, kW, 16, 4);
    // Well under the expected half of 255, so the check asks for a mixture without fixing exact
    // filter weights.
    EXPECT_GT(middle[0], 60);
    EXPECT_GT(middle[1], 60);
}

struct BlendCase {
    const char* name;
    BlendMode mode;
    // The colour already on the screen, the texel drawn over it, and the result, all as RGBA. The
    // values reach the texture as written, so the premultiplied cases give colours that are not
    // multiplied by alpha again.
    Rgba under, over, want;
};

// Adds a table row to the renderer fixture, so each row runs on a fresh context.
class GlesBlendTest : public GlesRendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(GlesBlendTest, MixesAsTheModesGlPairSays) {
    const BlendCase& c = GetParam();
    Ref<Texture> under = solid(c.under[0], c.under[1], c.under[2], c.under[3]);
    Ref<Texture> over = solid(c.over[0], c.over[1], c.over[2], c.over[3]);
    renderer_->beginFrame();
    // Covers the clear colour with an opaque layer, so the mode under test meets exactly the row's
    // first colour.
    quad(*renderer_, under.get(), BlendMode::Normal, 0, 0, kW, kH);
    quad(*renderer_, over.get(), c.mode, 0, 0, kW, kH);
    renderer_->endFrame();
    EXPECT_TRUE(near(at(frame(), kW, 10, 10), c.want)) << c.name;
}

// Worked from the table: normal at alpha 128 gives red 255 * 128 / 255 = 128 and leaves blue 255 *
// 127 / 255 = 127. Screen gives over + under * (1 - over), so red is 100 + 100 * 155 / 255 = 161.
// Premultiplied normal takes red 100 as it is and scales only the blue below, 200 * 127 / 255 =
// 100. The alpha wanted is 255 throughout, since the screen stays opaque whatever is laid on it.
INSTANTIATE_TEST_SUITE_P(Table, GlesBlendTest,
                         ::testing::Values(BlendCase{"normal, half alpha",
                                                     BlendMode::Normal,
                                                     {0, 0, 255, 255},
                                                     {255, 0, 0, 128},
                                                     {128, 0, 127, 255}},
                                           BlendCase{"normal, opaque",
                                                     BlendMode::Normal,
                                                     {0, 0, 255, 255},
                                                     {0, 255, 0, 255},
                                                     {0, 255, 0, 255}},
                                           BlendCase{"additive",
                                                     BlendMode::Additive,
                                                     {0, 128, 0, 255},
                                                     {255, 0, 0, 255},
                                                     {255, 128, 0, 255}},
                                           BlendCase{"additive, half alpha",
                                                     BlendMode::Additive,
                                                     {0, 0, 100, 255},
                                                     {200, 0, 200, 128},
                                                     {100, 0, 200, 255}},
                                           BlendCase{"multiply",
                                                     BlendMode::Multiply,
                                                     {200, 100, 50, 255},
                                                     {128, 255, 0, 255},
                                                     {100, 100, 0, 255}},
                                           BlendCase{"screen",
                                                     BlendMode::Screen,
                                                     {100, 100, 100, 255},
                                                     {100, 0, 200, 255},
                                                     {161, 100, 222, 255}},
                                           BlendCase{"premultiplied, half alpha",
                                                     BlendMode::PremultipliedNormal,
                                                     {0, 0, 200, 255},
                                                     {100, 0, 0, 128},
                                                     {100, 0, 100, 255}},
                                           BlendCase{"premultiplied additive",
                                                     BlendMode::PremultipliedAdditive,
                                                     {50, 50, 50, 255},
                                                     {100, 0, 200, 128},
                                                     {150, 50, 250, 255}}),
                         [](const auto& row) { return "Case" + std::to_string(row.index); });

// An opaque picture at full opacity is drawn without blending; faded, it blends.
TEST_F(GlesRendererTest, AnOpaquePictureFadedStillBlends) {
    Ref<Texture> blue = solid(0, 0, 255, 255);
    Ref<Texture> red = solid(255, 0, 0, 255);
    renderer_->beginFrame();
    quad(*renderer_, blue.get(), BlendMode::Normal, 0, 0, kW, kH);
    // Both halves use the same opaque texture, and only the tint's alpha differs. A choice made
    // from the texture alone would paint this half solid red instead of 128, 0, 127.
    quad(*renderer_, red.get(), BlendMode::Normal, 0, 0, 32, kH, {255, 255, 255, 128});
    // Follows the faded quad directly, so the blending used there must not carry over to this one.
    quad(*renderer_, red.get(), BlendMode::Normal, 32, 0, kW, kH);
    renderer_->endFrame();
    const std::vector<uint8_t> px = frame();
    EXPECT_TRUE(near(at(px, kW, 10, 10), {128, 0, 127, 255}));
    EXPECT_TRUE(near(at(px, kW, 50, 10), {255, 0, 0, 255}));
}

TEST_F(GlesRendererTest, ColouredTrianglesAndEmptyPicturesDrawAsTheyShould) {
    // A texture object with no pixels is a different case from a null texture: null draws the
    // plain tint colour, an empty picture draws nothing.
    Ref<Texture> empty = Texture::fromPixels(0, 0, {}, "missing");
    renderer_->beginFrame();
    quad(*renderer_, nullptr, BlendMode::Normal, 0, 0, 32, 32, {10, 200, 30, 255});
    // Covers the whole screen after the coloured quad, so anything it drew would show in both
    // samples below.
    quad(*renderer_, empty.get(), BlendMode::Normal, 0, 0, kW, kH);
    renderer_->endFrame();
    const std::vector<uint8_t> px = frame();
    EXPECT_TRUE(near(at(px, kW, 10, 10), {10, 200, 30, 255}));
    EXPECT_TRUE(near(at(px, kW, 48, 10), {0, 0, 0, 255})) << "an empty picture is no white box";
}

TEST_F(GlesRendererTest, ARenderTargetDrawsMidFrameWithoutDisturbingTheScreen) {
    Ref<Texture> four = fourTexels();
    std::unique_ptr<engine::RenderBackend> target = renderer_->makeOffscreen(16, 8);
    ASSERT_NE(target, nullptr);
    renderer_->beginFrame();
    quad(*renderer_, nullptr, BlendMode::Normal, 0, 0, kW, kH, {0, 0, 255, 255});
    // The target's frame opens between two draws of the screen's frame. The blue quad issued
    // before it must still reach the screen, and the yellow one after it must go to the screen at
    // the screen's own size, not to the target.
    target->beginFrame();
    quad(*target, four.get(), BlendMode::Normal, 0, 0, 16, 8);
    target->endFrame();
    quad(*renderer_, nullptr, BlendMode::Normal, 32, 0, kW, kH, {255, 255, 0, 255});
    renderer_->endFrame();

    int w = 0, h = 0;
    const std::vector<uint8_t> picture = target->readPixels(&w, &h);
    ASSERT_EQ(w, 16);
    ASSERT_EQ(h, 8);
    // The picture's texels are 8 x 4 pixels here, with centres at x 4 and 12 and y 2 and 6. Rows 1
    // and 6 are sampled just outside those centres, so their colours are unmixed.
    EXPECT_TRUE(near(at(picture, 16, 1, 1), {255, 0, 0, 255})) << "the target's top row is the picture's";
    EXPECT_TRUE(near(at(picture, 16, 1, 6), {0, 0, 255, 255}));
    const std::vector<uint8_t> screen = frame();
    EXPECT_TRUE(near(at(screen, kW, 10, 10), {0, 0, 255, 255}));
    EXPECT_TRUE(near(at(screen, kW, 50, 10), {255, 255, 0, 255}));
}

TEST_F(GlesRendererTest, ALostContextIsRebuiltFromMemoryToTheSamePicture) {
    Ref<Texture> four = fourTexels();
    Ref<Texture> half = solid(255, 128, 0, 128);
    std::unique_ptr<engine::RenderBackend> target = renderer_->makeOffscreen(16, 8);
    // The same commands run before and after the loss, so any difference comes from the rebuilt
    // device state. The textures and the target are made once, outside, and must survive it.
    auto draw = [&] {
        renderer_->beginFrame();
        quad(*renderer_, four.get(), BlendMode::Normal, 0, 0, 32, 32);
        quad(*renderer_, half.get(), BlendMode::Additive, 16, 8, 48, 24);
        renderer_->endFrame();
        target->beginFrame();
        quad(*target, four.get(), BlendMode::Normal, 0, 0, 16, 8);
        target->endFrame();
    };
    draw();
    const std::vector<uint8_t> before = frame();
    int w = 0, h = 0;
    const std::vector<uint8_t> targetBefore = target->readPixels(&w, &h);

    // The host's surface goes away with its context; a new one comes.
    context_.reset();
    // The new context has to be in place before contextLost is called, because the rebuild creates
    // its objects there.
    context_ = engine::EglContext::create(kW, kH);
    ASSERT_NE(context_, nullptr);
    renderer_->contextLost();

    // Checked before anything is drawn again: the rebuild and the uploads happen inside
    // contextLost and do not wait for a frame.
    EXPECT_EQ(renderer_->deviceRebuilds(), 1);
    int live = 0;
    // Empty textures have no pixels to upload, so they are left out of the expected number.
    for (Texture* t : Texture::liveTextures()) live += t->empty() ? 0 : 1;
    EXPECT_EQ(renderer_->deviceTextureCount(), live) << "every live picture is on the new device";
    draw();
    // Equality is exact here, and comparing inside EXPECT_TRUE keeps a failure from printing the
    // buffers.
    EXPECT_TRUE(frame() == before);
    EXPECT_TRUE(target->readPixels(&w, &h) == targetBefore) << "the target was made again";
}

// An opaque picture with a different colour in every texel, so any sampling error shows.
Ref<Texture> gradient(int w, int h) {
    // Both sides must be at least 2, since the steps divide by w - 1 and h - 1. At 8 x 4, texel
    // (1, 1) is red 36, green 85 and blue 37 + 91 = 128.
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            px.insert(px.end(), {static_cast<uint8_t>(x * 255 / (w - 1)),
                                 static_cast<uint8_t>(y * 255 / (h - 1)),
                                 static_cast<uint8_t>((x * 37 + y * 91) % 256), 255});
    return Texture::fromPixels(w, h, std::move(px), "gradient");
}

// Draws the picture magnified 2x over the whole output, raised by `lift` drawing
// units (the main screen's background reaches a little past the top), in one quad or
// in two halves (which the device never copies), and returns the frame.
std::vector<uint8_t> fullScreen(GlesRenderer& r, Texture* t, bool inHalves, engine::Color4B tint,
                                float lift = 0, bool afterAnotherDraw = false) {
    // Half the output's size on each side is what makes the magnification 2x. The setting stays on
    // the renderer after the call.
    r.setDesignSize({kW / 2, kH / 2});
    r.beginFrame();
    // Takes the place of the frame's first draw, so the picture comes second.
    if (afterAnotherDraw) quad(r, nullptr, BlendMode::Normal, 0, 0, 4, 4, {9, 99, 199, 255});
    if (!inHalves) {
        quad(r, t, BlendMode::Normal, 0, lift, kW / 2, kH / 2 + lift, tint);
    } else {
        // Two quads that meet at x 16 and u 0.5. Positions and texture coordinates agree with
        // those of the single quad, so both ways should sample the same texels at each pixel.
        engine::Vertex v[8];
        const float xs[8] = {0, 16, 16, 0, 16, 32, 32, 16}, ys[8] = {0, 0, 16, 16, 0, 0, 16, 16};
        const float us[8] = {0, 0.5f, 0.5f, 0, 0.5f, 1, 1, 0.5f}, vs[8] = {1, 1, 0, 0, 1, 1, 0, 0};
        for (int i = 0; i < 8; ++i) {
            v[i].x = xs[i], v[i].y = ys[i] + lift, v[i].u = us[i], v[i].v = vs[i];
            v[i].r = tint.r, v[i].g = tint.g, v[i].b = tint.b, v[i].a = tint.a;
        }
        const int idx[12] = {0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7};
        r.drawTriangles(t, BlendMode::Normal, v, 8, idx, 12);
    }
    r.endFrame();
    int w = 0, h = 0;
    return r.readPixels(&w, &h);
}

int largestDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
    // Buffers of different sizes give 256, more than two bytes can differ by, so a size mismatch
    // fails whatever limit the caller sets.
    int most = a.size() == b.size() ? 0 : 256;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i)
        most = std::max(most, std::abs(a[i] - b[i]));
    return most;
}

TEST_F(GlesRendererTest, AFullScreenOpaquePictureIsCopiedOnceAndLooksTheSame) {
    Ref<Texture> picture = gradient(8, 4);
    const engine::Color4B white{255, 255, 255, 255};
    // At 2x the second lift is about 0.83 of a pixel, so the copy is also tried at a place that is
    // off the pixel grid.
    for (float lift : {0.0f, 0.4167f}) {
        // The counter runs on for the renderer's whole life, so each lift compares against its own
        // starting value.
        const int made = renderer_->scaledCopiesMade();
        const std::vector<uint8_t> magnified =
            fullScreen(*renderer_, picture.get(), true, white, lift);
        EXPECT_EQ(renderer_->scaledCopiesMade(), made) << "halves are drawn as they are";
        EXPECT_TRUE(fullScreen(*renderer_, picture.get(), false, white, lift) == magnified)
            << "seen once: drawn as it is";
        const std::vector<uint8_t> copied =
            fullScreen(*renderer_, picture.get(), false, white, lift);
        EXPECT_EQ(renderer_->scaledCopiesMade(), made + 1) << "seen twice in one place: copied";
        // The copy is stored in 8 bits and drawn again, so one step of rounding is allowed against
        // the direct drawing.
        EXPECT_LE(largestDifference(copied, magnified), 1)
            << "the copy shows what magnifying shows";
        EXPECT_TRUE(fullScreen(*renderer_, picture.get(), false, white, lift) == copied);
        EXPECT_EQ(renderer_->scaledCopiesMade(), made + 1) << "later frames reuse the copy";
    }
    // The last lift of the loop is used again, so this frame still comes from the copy made there.
    const std::vector<uint8_t> copied =
        fullScreen(*renderer_, picture.get(), false, white, 0.4167f);
    context_.reset();
    context_ = engine::EglContext::create(kW, kH);
    ASSERT_NE(context_, nullptr);
    renderer_->contextLost();
    // The loss took the copy with it, so the picture counts as seen once again. This frame is
    // drawn directly and its result is not needed; the next one makes the new copy.
    fullScreen(*renderer_, picture.get(), false, white, 0.4167f);
    EXPECT_TRUE(fullScreen(*renderer_, picture.get(), false, white, 0.4167f) == copied)
        << "rebuilt after a loss";
    // One copy for each of the two lifts and one after the loss.
    EXPECT_EQ(renderer_->scaledCopiesMade(), 3);
}

TEST_F(GlesRendererTest, OnlyWholeOpaqueUntintedFullScreenPicturesAtRestAreCopied) {
    // Each case departs from the copied situation in one respect and is drawn for three frames,
    // more than the two that were enough for a copy in the test above.
    struct Case {
        const char* what;
        Ref<Texture> picture;
        engine::Color4B tint;
        // How far the picture is raised in each of the three frames; equal values mean it stays at
        // rest.
        float lifts[3];
        bool afterAnotherDraw;
    };
    // Fills all four channels with 200, so the alpha is below 255 as well.
    std::vector<uint8_t> translucent(8 * 4 * 4, 200);
    const Case cases[] = {
        {"faded", gradient(8, 4), {255, 255, 255, 254}, {0, 0, 0}, false},
        {"tinted", gradient(8, 4), {255, 128, 255, 255}, {0, 0, 0}, false},
        {"a translucent picture",
         Texture::fromPixels(8, 4, translucent, "translucent"),
         {255, 255, 255, 255},
         {0, 0, 0},
         false},
        {"moving every frame", gradient(8, 4), {255, 255, 255, 255}, {0, 0.25f, 0.5f}, false},
        {"mostly below the screen", gradient(8, 4), {255, 255, 255, 255}, {-10, -10, -10}, false},
        {"not the frame's first draw", gradient(8, 4), {255, 255, 255, 255}, {0, 0, 0}, true},
    };
    for (const Case& c : cases) {
        for (float lift : c.lifts) {
            const std::vector<uint8_t> halves =
                fullScreen(*renderer_, c.picture.get(), true, c.tint, lift, c.afterAnotherDraw);
            // Without a copy in between, both ways must agree exactly, with no tolerance for
            // rounding.
            EXPECT_TRUE(fullScreen(*renderer_, c.picture.get(), false, c.tint, lift,
                                   c.afterAnotherDraw) == halves)
                << c.what;
        }
        // The renderer is new for this test, so the total must stay at zero through all the cases.
        EXPECT_EQ(renderer_->scaledCopiesMade(), 0) << c.what;
    }
}

TEST_F(GlesRendererTest, PicturesMadeBeforeAFrameAreUploadedWhenItBeginsNotWhenFirstSeen) {
    // An empty frame first uploads whatever live textures were still waiting, so the number taken
    // next is a steady base.
    renderer_->beginFrame();
    renderer_->endFrame();
    const int before = renderer_->deviceTextureCount();
    std::vector<Ref<Texture>> built = {gradient(4, 4), gradient(8, 2), solid(1, 2, 3, 4)};
    std::unique_ptr<engine::RenderBackend> target = renderer_->makeOffscreen(8, 8);
    // Opening and closing a target's frame must not trigger the uploads that the screen's frame
    // does.
    target->beginFrame();
    target->endFrame();
    EXPECT_EQ(renderer_->deviceTextureCount(), before) << "a target's frame is not the screen's";
    renderer_->beginFrame();
    // Read between beginFrame and endFrame with no draw issued, so the three new textures can only
    // have come from the frame's beginning.
    EXPECT_EQ(renderer_->deviceTextureCount(), before + 3) << "none of them is drawn yet";
    renderer_->endFrame();
    // Drops the last reference to the one-texel picture; its device copy goes at once, without
    // another frame.
    built.pop_back();
    EXPECT_EQ(renderer_->deviceTextureCount(), before + 2) << "a freed picture leaves the device";
}

// A grid of quads over [x0, x1] x [0, kH]: `columns` x `rows` quads, 4 corners each.
void grid(engine::Renderer& r, Texture* t, float x0, float x1, int columns, int rows,
          engine::Color4B tint) {
    std::vector<engine::Vertex> v;
    std::vector<int> idx;
    for (int j = 0; j < rows; ++j)
        for (int i = 0; i < columns; ++i) {
            // A quad's right edge comes from the same formula as its neighbour's left edge, so the
            // columns meet without gaps. The rows do the same.
            const float ax = x0 + (x1 - x0) * i / columns, bx = x0 + (x1 - x0) * (i + 1) / columns;
            const float ay = float(kH) * j / rows, by = float(kH) * (j + 1) / rows;
            // Taken before the four corners are added, so the six indices below refer to this
            // quad's own corners. Corners are not shared between quads, which keeps the count at
            // columns * rows * 4.
            const int base = static_cast<int>(v.size());
            for (auto [x, y] : {std::pair{ax, ay}, {bx, ay}, {bx, by}, {ax, by}}) {
                engine::Vertex c;
                // Every corner samples the middle of the texture, so the tint alone tells the
                // bands apart.
                c.x = x, c.y = y, c.u = 0.5f, c.v = 0.5f;
                c.r = tint.r, c.g = tint.g, c.b = tint.b, c.a = tint.a;
                v.push_back(c);
            }
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    r.drawTriangles(t, BlendMode::Normal, v.data(), static_cast<int>(v.size()), idx.data(),
                    static_cast<int>(idx.size()));
}

TEST_F(GlesRendererTest, OneFramesArenaHoldsBatchesBeyondSixteenBitIndices) {
    Ref<Texture> white = solid(255, 255, 255, 255);
    renderer_->beginFrame();
    // 40,000 corners each: the second batch no longer fits the first one's indices.
    grid(*renderer_, nullptr, 0, 16, 100, 100, {255, 0, 0, 255});
    // Brings the frame to 80,000 corners, past the 65,536 that 16-bit indices can address.
    // Switching between no texture and the white one also makes neighbouring calls differ in their
    // picture.
    grid(*renderer_, white.get(), 16, 32, 100, 100, {0, 255, 0, 255});
    // 72,000 corners in one batch: beyond 16-bit indices on its own.
    grid(*renderer_, nullptr, 32, 48, 120, 150, {0, 0, 255, 255});
    // A small batch of 400 corners after 152,000 others, to show that drawing still finds the
    // right corners once the large batch is done.
    grid(*renderer_, white.get(), 48, 64, 10, 10, {255, 255, 0, 255});
    renderer_->endFrame();
    const std::vector<uint8_t> px = frame();
    // One colour for each 16-pixel band, sampled at its middle (x 8, 24, 40 and 56) near the top,
    // halfway and near the bottom, so a batch that loses part of its rows shows up.
    const Rgba expected[4] = {
        {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255}};
    for (int band = 0; band < 4; ++band)
        for (int y : {1, kH / 2, kH - 2})
            EXPECT_TRUE(near(at(px, kW, band * 16 + 8, y), expected[band]))
                << "band " << band << " row " << y;
}

TEST_F(GlesRendererTest, ASurfaceBeyondTheBudgetIsDrawnAtTheCapWithOneLogLine) {
    engine::Trace::instance().setCapture(true);
    engine::Trace::instance().clearCaptured();
    // The budget becomes 64 * 32 / 4 = 512 pixels. The 512 x 256 asked for below is 256 times
    // that, so each side shrinks by 16, to 32 x 16.
    engine::setSurfacePixelBudget(kW * kH / 4);
    renderer_->setSurfaceSize(kW * 8, kH * 8);
    // The budget is shared by the whole process, so the default is restored straight after the
    // resize and before any check can fail.
    engine::setSurfacePixelBudget(0);
    EXPECT_EQ(renderer_->outputSize(), engine::Size(kW / 2, kH / 2)) << "the shape is kept";
    int lines = 0;
    // Looks for the size that was asked for, not the one granted, so the log line has to name the
    // request.
    for (const auto& e : engine::Trace::instance().captured())
        if (e["ev"] == "log" && e["text"].get<std::string>().find("512 x 256") != std::string::npos)
            ++lines;
    EXPECT_EQ(lines, 1);
    engine::Trace::instance().setCapture(false);

    renderer_->beginFrame();
    // The design size is still 64 x 32 from SetUp, so this quad has to shrink with the surface and
    // reach all four corners of the 32 x 16 output.
    quad(*renderer_, nullptr, BlendMode::Normal, 0, 0, kW, kH, {0, 200, 0, 255});
    renderer_->endFrame();
    int w = 0, h = 0;
    const std::vector<uint8_t> px = renderer_->readPixels(&w, &h);
    ASSERT_EQ(w, kW / 2);
    ASSERT_EQ(h, kH / 2);
    for (auto [x, y] : {std::pair{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}})
        EXPECT_TRUE(near(at(px, w, x, y), {0, 200, 0, 255})) << "the design area fills the cap";
}

}  // namespace
