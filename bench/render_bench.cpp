// render_bench.cpp — frame cost of a typical screen: a full-screen background,
// 60 sprites and a 200-particle emitter.
//
//   visit+batch: the scene graph visit and batching into a recording renderer
//                (no rasterising) — target under 0.3 ms;
//   full frame:  the same into the software renderer at 1136 x 640, with readback
//                left out (what the headless runner pays per frame).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Node.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Sprite.h"

namespace {

using engine::Ref;

Ref<engine::Texture> solid(int w, int h, uint8_t shade) {
    return engine::Texture::fromPixels(w, h, std::vector<uint8_t>(static_cast<size_t>(w) * h * 4, shade));
}

struct Screen {
    Ref<engine::Node> root = engine::Node::create();
    Ref<engine::ParticleSystem> particles;

    Screen() {
        engine::setLogToStderr(false);
        auto background = engine::Sprite::createWithTexture(solid(568, 320, 90));
        background->setPosition(284, 160);
        root->addChild(background);
        Ref<engine::Texture> pictures[3] = {solid(64, 64, 200), solid(48, 32, 150), solid(24, 24, 250)};
        for (int i = 0; i < 60; ++i) {
            auto s = engine::Sprite::createWithTexture(pictures[i % 3]);
            s->setPosition(static_cast<float>(20 + (i * 37) % 540), static_cast<float>(20 + (i * 53) % 290));
            s->setRotation(static_cast<float>(i * 7));
            s->setScale(0.5f + (i % 5) * 0.2f);
            root->addChild(s, i / 20);   // three z bands, as screens use them
        }
        // No plist: an emitter with a 200-particle config, filled before timing.
        particles = engine::ParticleSystem::create("bench-absent.plist");
        root->addChild(particles, 10);
    }
};

engine::ParticleConfig twoHundred() {
    engine::ParticleConfig c;
    c.maxParticles = 200;
    c.duration = -1;
    c.lifespan = 100;
    c.emissionRate = 12000;
    c.speed = 40;
    c.angleVariance = 180;
    c.startSize = 12;
    c.finishSize = -1;
    c.startColor = {1, 0.8f, 0.3f, 1};
    c.finishColor = {1, 0.8f, 0.3f, 1};
    return c;
}

// Draws the emitter's particles the way ParticleSystem does, from a filled emitter.
class ParticleLayer : public engine::Node {
public:
    ParticleLayer() : emitter_(twoHundred(), 1), dot_(solid(16, 16, 255)) {
        for (int i = 0; i < 10; ++i) emitter_.update(1 / 60.0f);
        sprite_ = engine::Sprite::createWithTexture(dot_);
    }
    void draw(engine::Renderer& r, const engine::AffineTransform& m) override {
        std::vector<engine::Vertex> v;
        std::vector<int> idx;
        v.reserve(emitter_.count() * 4);
        for (const auto& p : emitter_.particles()) {
            const int base = static_cast<int>(v.size());
            const float h = p.size / 2;
            const float corners[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
            for (const auto& k : corners) {
                const engine::Vec2 w = m.apply(engine::Vec2(p.position.x + k[0], p.position.y + k[1]));
                engine::Vertex x;
                x.x = w.x, x.y = w.y;
                v.push_back(x);
            }
            idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
        r.drawTriangles(dot_.get(), engine::BlendMode::Additive, v.data(), static_cast<int>(v.size()),
                        idx.data(), static_cast<int>(idx.size()));
    }
    int count() const { return emitter_.count(); }

private:
    engine::ParticleEmitter emitter_;
    Ref<engine::Texture> dot_;
    Ref<engine::Sprite> sprite_;
};

Screen& screen() {
    static Screen s = [] {
        Screen made;
        auto layer = engine::makeRef<ParticleLayer>();
        layer->setPosition(284, 160);
        made.root->addChild(layer, 10);
        return made;
    }();
    return s;
}

void BM_VisitAndBatch(benchmark::State& state) {
    Screen& s = screen();
    engine::RecordingRenderer renderer(false);
    for (auto _ : state) {
        renderer.beginFrame();
        s.root->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
        benchmark::DoNotOptimize(renderer.triangleCount());
    }
    state.counters["triangles"] = renderer.triangleCount();
    state.counters["batches"] = static_cast<double>(renderer.batches().size());
}
BENCHMARK(BM_VisitAndBatch)->Unit(benchmark::kMicrosecond);

void BM_SoftwareFrame1136x640(benchmark::State& state) {
    Screen& s = screen();
    engine::SdlRenderer renderer(1136, 640, engine::SdlRenderer::Role::Offscreen);
    for (auto _ : state) {
        renderer.beginFrame();
        s.root->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
    }
}
BENCHMARK(BM_SoftwareFrame1136x640)->Unit(benchmark::kMillisecond);

// The screens' backgrounds: one opaque 1024 x 768 picture stretched over the whole
// 1136 x 640 surface, the most pixels a frame fills at once.
void BM_SoftwareFullScreenPicture1136x640(benchmark::State& state) {
    engine::setLogToStderr(false);
    auto picture = engine::Sprite::createWithTexture(engine::Texture::fromPixels(
        1024, 768, std::vector<uint8_t>(static_cast<size_t>(1024) * 768 * 4, 255)));
    picture->setPosition(284, 160);
    picture->setScale(568.0f / 1024, 320.0f / 768);
    engine::SdlRenderer renderer(1136, 640, engine::SdlRenderer::Role::Offscreen);
    for (auto _ : state) {
        renderer.beginFrame();
        picture->visit(renderer, engine::AffineTransform::identity());
        renderer.endFrame();
    }
}
BENCHMARK(BM_SoftwareFullScreenPicture1136x640)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
