// actions_bench.cpp — cost of advancing actions, without the director around them.
//
// One benchmark iteration is one frame (1/60 s) of stepping every action once: the
// load of a busy screen, each node running an endless sway or a cloud-style cycle
// of instant steps around one timed move. Run by hand; figures in bench/README.md.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Node.h"

namespace {

using namespace engine;

constexpr double kFrame = 1.0 / 60.0;

struct Load {
    std::vector<Ref<Node>> nodes;
    std::vector<Ref<Action>> actions;
};

Ref<Action> sway() { return RepeatForever(Sequence({RotateBy(1, -5), RotateBy(1, 5)})); }

Ref<Action> cloudCycle(int i) {
    float period = 0.5f + 0.01f * static_cast<float>(i % 50);
    return Repeat(Sequence({ScaleTo(0, 1.0f), MoveBy(period, {-2000, 0}), ScaleTo(0, 0.0f),
                            MoveTo(0, {1200, 400})}),
                  999999999);
}

Load buildLoad(int count, bool clouds) {
    Load load;
    for (int i = 0; i < count; ++i) {
        Ref<Node> node = Node::create();
        Ref<Action> action = clouds ? cloudCycle(i) : sway();
        action->startWithTarget(node.get());
        load.nodes.push_back(node);
        load.actions.push_back(action);
    }
    return load;
}

void stepAll(benchmark::State& state, bool clouds) {
    Load load = buildLoad(static_cast<int>(state.range(0)), clouds);
    for (auto _ : state) {
        for (auto& action : load.actions) action->step(kFrame);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ForeverSwayFrame(benchmark::State& state) { stepAll(state, false); }
void BM_CloudCycleFrame(benchmark::State& state) { stepAll(state, true); }

BENCHMARK(BM_ForeverSwayFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CloudCycleFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
