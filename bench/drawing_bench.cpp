// drawing_bench.cpp — the two renderers side by side on the real game, at 1136 x 640,
// in one program run: a drawn frame of the main screen and of a play scene under the
// SDL software renderer and under OpenGL ES (Mesa's llvmpipe on an EGL pbuffer, the
// headless default), and the recovery from a lost GL context.
//
// Frame: one 1/60 s frame with everything moving — update, visit, batching and the
//   rasterising, finished (GLES is waited for with glFinish, since GL queues its work;
//   the software renderer is done when it returns). Screens are reached undrawn and
//   the renderer is attached only for the timed frames.
//   Main screen: 6 s after launch. Play scene: F word 3 (recipe 18, ten pulsing
//   pictures) 3 s in, with a phase burst.
// Map pan: from the tap on the main screen's play button through the iris and the
//   map's 7 s opening pan, every frame drawn under GLES and timed one by one. Each
//   repetition is a fresh launch, so the map's pictures are new to the device as on
//   a first visit. Reported: the mean frame of the pan (after the iris), its worst
//   frame, and the worst frame from the tap to the end of the pan (the map's build
//   included).
// Context loss: the host's context is destroyed and a new one made (not timed), then
//   what the library's re-created surface entry does: programs compiled, every live
//   texture of the play scene uploaded again, targets re-made, settings restored,
//   finished.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "PlaySceneRuns.h"
#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/render/Texture.h"
#include "engine/render_gles/GlesRenderer.h"
#include "engine/render_gles/HeadlessSurface.h"
#include "game/ParticleSetup.h"
#include "support/Harness.h"

namespace {

using engine::HeadlessSurface;
using pellowin::test::Harness;
using pellowin::test::HarnessOptions;

enum Scene { kMainScreen, kPlayScene };
constexpr int kWidth = 1136, kHeight = 640;

HarnessOptions undrawn() {
    HarnessOptions o;
    o.surfaceWidth = kWidth;
    o.surfaceHeight = kHeight;
    return o;
}

void reach(Harness& h, Scene scene) {
    h.advance(6.0);
    if (scene == kMainScreen) return;
    playbench::openPair(h, 6, 3);
    h.advance(3.0);
    particleplay->ResetParticle(true, {0, 0}, 0.0f);
}

// Attaches a renderer of the asked kind; null (the run is skipped) when the kind
// cannot be had here.
std::unique_ptr<HeadlessSurface> attach(benchmark::State& state, HeadlessSurface::Kind kind) {
    auto drawing = HeadlessSurface::create(kind, kWidth, kHeight);
    if (drawing->kind() != kind || !drawing->renderer()->isReady()) {
        state.SkipWithError("this renderer cannot be had on this machine");
        return nullptr;
    }
    engine::Director::instance().setRenderer(drawing->renderer());
    return drawing;
}

void finishFrame(HeadlessSurface& drawing) {
    if (auto* gles = dynamic_cast<engine::GlesRenderer*>(drawing.renderer())) gles->finish();
}

void BM_DrawnFrame(benchmark::State& state) {
    engine::setLogToStderr(false);
    const auto scene = static_cast<Scene>(state.range(0));
    const auto kind = static_cast<HeadlessSurface::Kind>(state.range(1));
    Harness h(undrawn());
    reach(h, scene);
    engine::Trace::instance().setCapture(false);
    std::unique_ptr<HeadlessSurface> drawing = attach(state, kind);
    if (!drawing) return;
    h.frames(2);   // the uploads of the pictures drawn first
    finishFrame(*drawing);
    for (auto _ : state) {
        h.frames(1);
        finishFrame(*drawing);
    }
    if (auto* gles = dynamic_cast<engine::GlesRenderer*>(drawing->renderer()))
        state.counters["scaled_copies"] = gles->scaledCopiesMade();
    engine::Director::instance().setRenderer(nullptr);
}
BENCHMARK(BM_DrawnFrame)
    ->ArgsProduct({{kMainScreen, kPlayScene},
                   {static_cast<int>(HeadlessSurface::Kind::Software), static_cast<int>(HeadlessSurface::Kind::Gles)}})
    ->ArgNames({"scene", "renderer"})
    ->Unit(benchmark::kMillisecond);

double timedFrameMs(Harness& h, HeadlessSurface& drawing) {
    const auto start = std::chrono::steady_clock::now();
    h.frames(1);
    finishFrame(drawing);
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

void BM_MapPan(benchmark::State& state) {
    engine::setLogToStderr(false);
    for (auto _ : state) {
        Harness h(undrawn());
        reach(h, kMainScreen);
        engine::Trace::instance().setCapture(false);
        std::unique_ptr<HeadlessSurface> drawing = attach(state, HeadlessSurface::Kind::Gles);
        if (!drawing) return;
        h.frames(2);
        finishFrame(*drawing);
        h.tapView(567, 598);  // play: the iris opens on the map
        double worstAll = 0, worstPan = 0, panSum = 0;
        int panFrames = 0;
        const int total = static_cast<int>((1.0 + 7.0) * 60);  // iris, then the pan
        for (int i = 0; i < total; ++i) {
            const bool panning = h.runningLayerClass() == "LevelScreen";
            const double ms = timedFrameMs(h, *drawing);
            worstAll = std::max(worstAll, ms);
            if (!panning) continue;
            worstPan = std::max(worstPan, ms);
            panSum += ms;
            ++panFrames;
        }
        state.SetIterationTime(panFrames ? panSum / panFrames / 1000.0 : 0.0);
        state.counters["worst_pan_ms"] = worstPan;
        state.counters["worst_from_tap_ms"] = worstAll;
        state.counters["pan_frames"] = panFrames;
        engine::Director::instance().setRenderer(nullptr);
    }
}
BENCHMARK(BM_MapPan)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The drawn frame under GLES with the background's 1:1 copy on (1) and off (0), in
// one program, to compare the two.
void BM_DrawnFrameBackgroundCopy(benchmark::State& state) {
    engine::setLogToStderr(false);
    const auto scene = static_cast<Scene>(state.range(0));
    Harness h(undrawn());
    reach(h, scene);
    engine::Trace::instance().setCapture(false);
    std::unique_ptr<HeadlessSurface> drawing = attach(state, HeadlessSurface::Kind::Gles);
    if (!drawing) return;
    auto* gles = static_cast<engine::GlesRenderer*>(drawing->renderer());
    gles->setBackgroundCopies(state.range(1) != 0);
    h.frames(2);
    finishFrame(*drawing);
    for (auto _ : state) {
        h.frames(1);
        finishFrame(*drawing);
    }
    state.counters["scaled_copies"] = gles->scaledCopiesMade();
    engine::Director::instance().setRenderer(nullptr);
}
BENCHMARK(BM_DrawnFrameBackgroundCopy)
    ->ArgsProduct({{kMainScreen, kPlayScene}, {1, 0}})
    ->ArgNames({"scene", "copy"})
    ->Unit(benchmark::kMillisecond);

void BM_ContextLossRecovery(benchmark::State& state) {
    engine::setLogToStderr(false);
    Harness h(undrawn());
    reach(h, kPlayScene);
    engine::Trace::instance().setCapture(false);
    std::unique_ptr<HeadlessSurface> drawing = attach(state, HeadlessSurface::Kind::Gles);
    if (!drawing) return;
    h.frames(2);
    auto* gles = static_cast<engine::GlesRenderer*>(drawing->renderer());
    for (auto _ : state) {
        state.PauseTiming();
        drawing->recreate(kWidth, kHeight);
        state.ResumeTiming();
        gles->contextLost();
        gles->finish();
    }
    double megabytes = 0;
    for (const engine::Texture* t : engine::Texture::liveTextures())
        megabytes += static_cast<double>(t->pixels().size()) / (1024.0 * 1024.0);
    state.counters["textures"] = gles->deviceTextureCount();
    state.counters["MB"] = megabytes;
    engine::Director::instance().setRenderer(nullptr);
}
BENCHMARK(BM_ContextLossRecovery)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
