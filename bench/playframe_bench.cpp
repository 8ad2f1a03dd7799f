// Play scene with real drawing: the software renderer at 1136 x 640 (what the
// headless runner and screenshots use), so the figures include rasterising and the
// upload of every freshly decoded picture to the renderer.
//
// Build: `replaceScene(PlayArea::scene())` to the end of the first drawn frame of the
// new scene (texture purge, decoding, four skeleton loads, twenty store flushes to
// SQLite, then the uploads and the first raster of the scene under the iris).
// Frame: one drawn 1/60 s frame of F word 3 (recipe 18) with a phase burst, 3 s in.
#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "game/ParticleSetup.h"
#include "game/PlayArea.h"
#include "game/common/Globals.h"
#include "support/Harness.h"

namespace {

pellowin::test::HarnessOptions drawnOptions() {
    pellowin::test::HarnessOptions options;
    options.softwareRenderer = true;
    options.surfaceWidth = 1136;
    options.surfaceHeight = 640;
    return options;
}

void openPair(pellowin::test::Harness& h, int letter, int word) {
    MainAlpbhabet = letter;
    SubAlphabet = word;
    engine::Director::instance().replaceScene(PlayArea::scene());
    h.frames(1);
}

void BM_DrawnPlaySceneBuild(benchmark::State& state) {
    engine::setLogToStderr(false);
    pellowin::test::Harness h(drawnOptions());
    const int letter = static_cast<int>(state.range(0));
    const int word = static_cast<int>(state.range(1));
    openPair(h, letter, word);
    for (auto _ : state) {
        openPair(h, letter, word);
        state.PauseTiming();
        h.clearEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawnPlaySceneBuild)->Args({1, 1})->Args({16, 2})->Unit(benchmark::kMillisecond)
    ->Repetitions(3)->ReportAggregatesOnly(true);

void BM_DrawnPlaySceneFrameRecipe18WithBurst(benchmark::State& state) {
    engine::setLogToStderr(false);
    pellowin::test::Harness h(drawnOptions());
    openPair(h, 6, 3);
    h.advance(3.0);
    particleplay->ResetParticle(true, {0, 0}, 0.0f);
    h.frames(2);
    for (auto _ : state) {
        h.frames(1);
        state.PauseTiming();
        h.clearEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawnPlaySceneFrameRecipe18WithBurst)->Unit(benchmark::kMillisecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
