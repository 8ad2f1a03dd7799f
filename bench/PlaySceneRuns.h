// PlaySceneRuns.h — the play-scene build and frame measurements, shared by the
// undrawn (bench_playarea) and drawn (bench_playframe) programs, which differ only
// in the harness options they pass.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"
#include "game/ParticleSetup.h"
#include "game/PlayArea.h"
#include "game/common/Globals.h"
#include "support/Harness.h"

namespace playbench {

// Replaces the running scene with the play scene of (letter, word) and runs the frame
// that makes it the running scene.
inline void openPair(pellowin::test::Harness& h, int letter, int word) {
    MainAlpbhabet = letter;
    SubAlphabet = word;
    engine::Director::instance().replaceScene(PlayArea::scene());
    h.frames(1);
}

// Times rebuilding the pair's scene over and over.
inline void measureBuilds(benchmark::State& state, const pellowin::test::HarnessOptions& options,
                          int letter, int word) {
    engine::setLogToStderr(false);
    pellowin::test::Harness h(options);
    openPair(h, letter, word);
    for (auto _ : state) {
        openPair(h, letter, word);
        state.PauseTiming();
        h.clearEvents();   // the trace would otherwise grow with every build
        state.ResumeTiming();
    }
}

// Times one frame of F word 3 (recipe 18, ten pulsing pictures) with a phase burst,
// 3 s into the scene.
inline void measureRecipe18FrameWithBurst(benchmark::State& state,
                                          const pellowin::test::HarnessOptions& options) {
    engine::setLogToStderr(false);
    pellowin::test::Harness h(options);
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

}  // namespace playbench
