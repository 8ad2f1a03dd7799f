// Play scene with real drawing: the software renderer at 1136 x 640 (what the
// headless runner and screenshots use), so the figures include rasterising and the
// upload of every freshly decoded picture to the renderer.
//
// Build: `replaceScene(PlayArea::scene())` to the end of the first drawn frame of the
// new scene (texture purge, decoding, four skeleton loads, twenty store flushes to
// SQLite, then the uploads and the first raster of the scene under the iris).
// Frame: one drawn 1/60 s frame of F word 3 (recipe 18) with a phase burst, 3 s in.
#include "PlaySceneRuns.h"

namespace {

pellowin::test::HarnessOptions drawnOptions() {
    pellowin::test::HarnessOptions options;
    options.softwareRenderer = true;
    options.surfaceWidth = 1136;
    options.surfaceHeight = 640;
    return options;
}

void BM_DrawnPlaySceneBuild(benchmark::State& state) {
    playbench::measureBuilds(state, drawnOptions(), static_cast<int>(state.range(0)),
                             static_cast<int>(state.range(1)));
}
BENCHMARK(BM_DrawnPlaySceneBuild)->Args({1, 1})->Args({16, 2})->Unit(benchmark::kMillisecond)
    ->Repetitions(3)->ReportAggregatesOnly(true);

void BM_DrawnPlaySceneFrameRecipe18WithBurst(benchmark::State& state) {
    playbench::measureRecipe18FrameWithBurst(state, drawnOptions());
}
BENCHMARK(BM_DrawnPlaySceneFrameRecipe18WithBurst)->Unit(benchmark::kMillisecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
