// screens_bench.cpp — every screen the same way, for the whole-game report: its
// build and its steady frame, measured on the real game inside the tests' harness
// (SQLite store in a temp dir, the build's asset pack).
//
// Screens, reached as a child does (launch, taps), then timed:
//   0 splash (0.1 s after launch)    1 main screen (6 s after launch)
//   2 letter map (11 s after play)   3 play area (A word 1, 4 s after the letter)
// Build: `replaceScene(<Screen>::scene())` to the end of the frame that makes it the
//   running scene (the purge, decoding and skeleton loads each build does), no
//   drawing. BM_WordChange: the play area's own path for the next word
//   (SubAlphabet + 1, PlayArea::ReplaceScene) and the frame that runs it.
// Frame: one 1/60 s frame of the running screen with everything moving, drawn by
//   0 no renderer (update only), 1 a recording renderer (update + visit + batch, no
//   rasterising), 2 the SDL software renderer at 1136 x 640, 3 at 1920 x 1080.
// The captured trace is switched off once the screen is reached, so it does not
// grow under the loop.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "game/LevelScreen.h"
#include "game/MainScreen.h"
#include "game/PlayArea.h"
#include "game/SplashScreen.h"
#include "game/common/Globals.h"
#include "support/Harness.h"

namespace {

using pellowin::test::Harness;
using pellowin::test::HarnessOptions;

enum Screen { kSplash, kMainScreen, kLetterMap, kPlayArea };
enum Drawing { kNoRenderer, kRecording, kSoftware1136, kSoftware1920 };

HarnessOptions optionsFor(Drawing drawing) {
    HarnessOptions o;
    o.surfaceWidth = drawing == kSoftware1920 ? 1920 : 1136;
    o.surfaceHeight = drawing == kSoftware1920 ? 1080 : 640;
    return o;
}

// The screen is reached undrawn (seconds of engine time would cost minutes of
// rasterising); its renderer is attached only for the timed frames.
std::unique_ptr<engine::Renderer> rendererFor(Drawing drawing, const HarnessOptions& o) {
    if (drawing == kRecording) return std::make_unique<engine::RecordingRenderer>(false);
    if (drawing == kNoRenderer) return nullptr;
    auto software = std::make_unique<engine::SdlRenderer>(o.surfaceWidth, o.surfaceHeight);
    if (!software->isReady()) return nullptr;
    return software;
}

void reach(Harness& h, Screen screen) {
    h.advance(screen == kSplash ? 0.1 : 6.0);
    if (screen <= kMainScreen) return;
    h.tapDesign(511, 50);    // play → the map
    h.advance(11.0);
    if (screen == kLetterMap) return;
    h.tapDesign(391, 206);   // letter A → the play area
    h.advance(4.0);
}

engine::Ref<engine::Scene> sceneOf(Screen screen) {
    switch (screen) {
        case kSplash: return SplashScreen::scene();
        case kMainScreen: return MainScreen::scene();
        case kLetterMap: return LevelScreen::scene();
        case kPlayArea: return PlayArea::scene();
    }
    return nullptr;
}

void quietHarness() { engine::setLogToStderr(false); }

void BM_ScreenBuild(benchmark::State& state) {
    quietHarness();
    const auto screen = static_cast<Screen>(state.range(0));
    Harness h(optionsFor(kNoRenderer));
    reach(h, screen);
    engine::Trace::instance().setCapture(false);
    for (auto _ : state) {
        engine::Director::instance().replaceScene(sceneOf(screen));
        h.frames(1);
    }
}
BENCHMARK(BM_ScreenBuild)->DenseRange(kSplash, kPlayArea)->ArgName("screen")->Unit(benchmark::kMillisecond);

void BM_WordChange(benchmark::State& state) {
    quietHarness();
    Harness h(optionsFor(kNoRenderer));
    reach(h, kPlayArea);
    engine::Trace::instance().setCapture(false);
    for (auto _ : state) {
        SubAlphabet = SubAlphabet % 4 + 1;   // stays on letter A: words 1..4 in turn
        PlayArea::ReplaceScene();
        h.frames(1);
    }
}
BENCHMARK(BM_WordChange)->Unit(benchmark::kMillisecond);

void BM_ScreenFrame(benchmark::State& state) {
    quietHarness();
    const auto screen = static_cast<Screen>(state.range(0));
    const auto drawing = static_cast<Drawing>(state.range(1));
    const HarnessOptions options = optionsFor(drawing);
    Harness h(options);
    reach(h, screen);
    engine::Trace::instance().setCapture(false);
    const std::unique_ptr<engine::Renderer> renderer = rendererFor(drawing, options);
    if (drawing != kNoRenderer && !renderer) {
        state.SkipWithError("no software renderer on this machine");
        return;
    }
    engine::Director::instance().setRenderer(renderer.get());
    h.frames(2);   // the uploads of the pictures drawn first
    for (auto _ : state) h.frames(1);
    if (auto* recording = dynamic_cast<engine::RecordingRenderer*>(renderer.get()))
        state.counters["triangles"] = recording->triangleCount();
    engine::Director::instance().setRenderer(nullptr);
}
// The splash leaves after 2.0 s: its frames are counted out so all of them are its own.
constexpr int kSplashFrames = 90;
BENCHMARK(BM_ScreenFrame)
    ->ArgsProduct({{kSplash}, {kNoRenderer, kRecording, kSoftware1136, kSoftware1920}})
    ->ArgNames({"screen", "drawing"})
    ->Iterations(kSplashFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScreenFrame)
    ->ArgsProduct({{kMainScreen, kLetterMap, kPlayArea}, {kNoRenderer, kRecording, kSoftware1136, kSoftware1920}})
    ->ArgNames({"screen", "drawing"})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
