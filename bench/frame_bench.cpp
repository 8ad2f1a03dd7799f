// frame_bench.cpp — the cost of one Director::mainLoop frame under load: 10,000
// nodes each running a RepeatForever(Sequence(...)) and 1,000 repeating timers,
// with no renderer attached (the logic core alone). Target: under 2 ms a frame.
#include <benchmark/benchmark.h>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"

using namespace engine;

namespace {

constexpr double kStep = 1.0 / 60.0;

void buildLoad(int nodes, int timers) {
    Director& director = Director::instance();
    installActionManager();
    director.reset();
    auto scene = Scene::create();
    auto layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < nodes; ++i) {
        auto node = Node::create();
        node->setPosition(float(i % 568), float(i % 320));
        node->runAction(RepeatForever(Sequence({MoveBy(0.5, Vec2(10, 0)), ScaleTo(0.25, 1.2f),
                                                Delay(0.1), MoveBy(0.5, Vec2(-10, 0)),
                                                ScaleTo(0.25, 1.0f)})));
        layer->addChild(node);
    }
    for (int i = 0; i < timers; ++i) {
        Node* target = layer->children()[size_t(i) % layer->children().size()].get();
        // Intervals spread over 0.1 .. 1.1 s so some fire in most frames.
        target->schedule([](float) {}, 0.1 + 0.001 * i, "timer" + std::to_string(i));
    }
    director.runWithScene(scene);
}

void BM_MainLoopFrame(benchmark::State& state) {
    setLogToStderr(false);
    buildLoad(int(state.range(0)), int(state.range(1)));
    Director& director = Director::instance();
    installActionManager();
    for (int i = 0; i < 60; ++i) director.mainLoop(kStep);  // past the first-frame starts
    for (auto _ : state) director.mainLoop(kStep);
    state.counters["nodes"] = double(state.range(0));
    state.counters["timers"] = double(state.range(1));
    director.reset();
}

BENCHMARK(BM_MainLoopFrame)->Args({10000, 1000})->Args({1000, 100})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
