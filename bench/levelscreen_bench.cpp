// levelscreen_bench.cpp — the letter map's own costs, on the real game inside the
// tests' harness (no renderer): building its scene (47 sprites, 22 endless cycles,
// a menu, the burst layer, the analytics hit), and one frame while it is browsed
// with every tree, cloud and the home pulse running. Target: build under 5 ms,
// frame under 0.2 ms.
#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "game/LevelScreen.h"
#include "support/Harness.h"

namespace {

pellowin::test::HarnessOptions quiet() {
    pellowin::test::HarnessOptions options;
    options.memorySettings = true;
    return options;
}

void BM_LevelScreenBuild(benchmark::State& state) {
    engine::setLogToStderr(false);
    pellowin::test::Harness h(quiet());
    LevelScreen::scene();   // pictures into the texture cache, as on a second visit
    for (auto _ : state) benchmark::DoNotOptimize(LevelScreen::scene());
}

void BM_LevelScreenBrowsingFrame(benchmark::State& state) {
    engine::setLogToStderr(false);
    pellowin::test::Harness h(quiet());
    engine::Director::instance().replaceScene(LevelScreen::scene());
    h.advance(15.0);   // pan over, every cloud crossing
    for (auto _ : state) h.frames(1);
}

BENCHMARK(BM_LevelScreenBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LevelScreenBrowsingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
