// mainscreen_bench.cpp — the main screen's own costs, on the real game inside the
// tests' harness (no renderer): building its scene (five skeleton loads with their
// 25 store writes, 30 sprites, every endless cycle, the analytics hit), one frame
// with everything moving, and the share button's capture of the layer into a
// 568 x 320 target saved as PNG. Targets: build under 10 ms, frame under 0.3 ms,
// capture under 30 ms (a tap a child makes rarely, input locked 2 s anyway).
#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/render/RenderTexture.h"
#include "game/MainScreen.h"
#include "support/Harness.h"

namespace {

pellowin::test::HarnessOptions quiet() {
    pellowin::test::HarnessOptions options;
    options.memorySettings = true;
    return options;
}

void BM_MainScreenBuild(benchmark::State& state) {
    engine::setLogToStderr(false);
    pellowin::test::Harness h(quiet());
    MainScreen::scene();   // pictures into the texture cache, as on a return from the map
    for (auto _ : state) benchmark::DoNotOptimize(MainScreen::scene());
}

void BM_MainScreenFrame(benchmark::State& state) {
    engine::setLogToStderr(false);
    pellowin::test::Harness h(quiet());
    h.advance(20.0);   // past the intro, two clouds and every bird crossing
    for (auto _ : state) h.frames(1);
}

void BM_MainScreenCapture(benchmark::State& state) {
    engine::setLogToStderr(false);
    pellowin::test::Harness h(quiet());
    h.advance(6.0);
    engine::Node* layer = h.runningScene()->children().front().get();
    for (auto _ : state) {
        engine::Ref<engine::RenderTexture> target = engine::RenderTexture::create(568, 320);
        target->begin();
        target->drawTree(layer);
        target->end();
        benchmark::DoNotOptimize(target->saveToFile("Image_Save.png", false));
    }
}

BENCHMARK(BM_MainScreenBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainScreenFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainScreenCapture)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
