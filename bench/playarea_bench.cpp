// Play scene costs: the build of a word change (replacement to the end of the frame
// that makes the new scene run: the texture purge, 16 textures and 4 skeleton loads
// with their 20 store flushes to SQLite), and one frame of a running scene.
//
// Runs the real PlayArea inside the tests' harness (no renderer: rasterising is the
// renderer benchmark's business). Build cases: a typical pair (A word 1, recipe 1) and
// the heaviest recipe (P word 2, recipe 14: every sprite a ten-step endless cycle).
// Frame case: F word 3 (recipe 18, ten pulsing pictures) with a phase burst running.
#include "PlaySceneRuns.h"

namespace {

// sqlite true: the real store, every flush a commit; false: the in-memory store, to
// show what the flushes cost.
pellowin::test::HarnessOptions benchOptions(bool sqlite = true) {
    pellowin::test::HarnessOptions options;
    options.memorySettings = !sqlite;
    return options;
}

void BM_PlaySceneBuild(benchmark::State& state) {
    playbench::measureBuilds(state, benchOptions(state.range(2) != 0),
                             static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}
BENCHMARK(BM_PlaySceneBuild)->Args({1, 1, 1})->Args({16, 2, 1})->Args({1, 1, 0})->Unit(benchmark::kMillisecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);

void BM_PlaySceneFrameRecipe18WithBurst(benchmark::State& state) {
    playbench::measureRecipe18FrameWithBurst(state, benchOptions());
}
BENCHMARK(BM_PlaySceneFrameRecipe18WithBurst)->Unit(benchmark::kMicrosecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
