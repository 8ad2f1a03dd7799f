// Skeleton runtime limits: what an oversized or hostile export costs a frame.
//
// The skeletons come from bench/skeleton_fixtures.py (run it first); the folder is
// given in SKELETON_FIXTURES:
//   python3 bench/skeleton_fixtures.py /tmp/skeleton-fixtures
//   SKELETON_FIXTURES=/tmp/skeleton-fixtures build-rel/bench/bench_skeletonlimits
// Frames: one advance of 1/60 s and one draw into the recording backend (batching and
// the visible-area cut run, nothing is rasterised), as the game draws a node; the
// "Software" ones rasterise into a 568 x 320 surface of the SDL backend.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

std::string fixture(const std::string& name) {
    const char* dir = std::getenv("SKELETON_FIXTURES");
    if (!dir) return {};
    std::ifstream in(std::string(dir) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<engine::SkeletonAtlas> fixtureAtlas() {
    std::string error;
    return engine::SkeletonAtlas::parse(
        fixture("fixture.atlas"), "fixture.atlas", "",
        [](const std::string&) {
            return engine::Texture::fromPixels(64, 64, std::vector<uint8_t>(64 * 64 * 4, 255),
                                               "fixture.png");
        },
        nullptr, error);
}

std::unique_ptr<engine::SkeletonData> read(const std::string& name, benchmark::State& state) {
    const std::string json = fixture(name);
    if (json.empty()) {
        state.SkipWithError("no fixture: run bench/skeleton_fixtures.py and set SKELETON_FIXTURES");
        return nullptr;
    }
    engine::SkeletonJson reader(fixtureAtlas(), 1.0f);
    auto data = reader.read(json, name);
    if (!data) state.SkipWithError(reader.error().c_str());
    return data;
}

template <class Backend>
std::unique_ptr<Backend> makeBackend() {
    if constexpr (std::is_same_v<Backend, engine::RecordingRenderer>) {
        auto recording = std::make_unique<engine::RecordingRenderer>(false);
        recording->setVisibleArea(engine::Rect(0, 0, 568, 320));
        return recording;
    } else {
        auto software =
            std::make_unique<engine::SdlRenderer>(568, 320, engine::SdlRenderer::Role::Offscreen);
        software->setDesignSize(engine::Size(568, 320));
        return software;
    }
}

// The node sits in the middle of the 568 x 320 design area, at a scale that keeps
// the whole mesh (`units` wide) in view.
template <class Backend = engine::RecordingRenderer>
void frames(benchmark::State& state, const std::string& name, const char* animation, float units) {
    engine::setLogToStderr(false);
    auto data = read(name, state);
    if (!data) return;
    engine::Ref<engine::SkeletonNode> node =
        engine::SkeletonNode::createWithData(std::move(data), name);
    if (animation) node->setAnimation(0, animation, true);
    node->setPosition(284, 160);
    node->setScale(280.0f / units);
    auto renderer = makeBackend<Backend>();
    for (auto _ : state) {
        renderer->beginFrame();
        node->advance(1.0f / 60);
        node->draw(*renderer, node->nodeToWorldTransform());
        renderer->endFrame();
    }
    if constexpr (std::is_same_v<Backend, engine::RecordingRenderer>)
        state.counters["triangles"] = renderer->triangleCount();
}

void BM_UnmaskedMeshFrame(benchmark::State& state) { frames(state, "plain.json", "idle", 400); }
BENCHMARK(BM_UnmaskedMeshFrame)->Unit(benchmark::kMillisecond);

void BM_StarMaskedMeshFrame(benchmark::State& state) { frames(state, "star.json", "idle", 400); }
BENCHMARK(BM_StarMaskedMeshFrame)->Unit(benchmark::kMillisecond);

void BM_SpiralMaskedMeshFrame(benchmark::State& state) {
    frames(state, "spiral.json", "idle", 400);
}
BENCHMARK(BM_SpiralMaskedMeshFrame)->Unit(benchmark::kMillisecond);

void BM_MillionTriangleMeshFrame(benchmark::State& state) {
    frames(state, "bigmesh.json", nullptr, 2000);
}
BENCHMARK(BM_MillionTriangleMeshFrame)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_MillionTriangleMeshSoftwareFrame(benchmark::State& state) {
    frames<engine::SdlRenderer>(state, "bigmesh.json", nullptr, 2000);
}
BENCHMARK(BM_MillionTriangleMeshSoftwareFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_StarMaskedMeshSoftwareFrame(benchmark::State& state) {
    frames<engine::SdlRenderer>(state, "star.json", "idle", 400);
}
BENCHMARK(BM_StarMaskedMeshSoftwareFrame)->Unit(benchmark::kMillisecond);

// 100,000 skins of one attachment each: reading must stay linear in the skin count.
void BM_HundredThousandSkinsLoad(benchmark::State& state) {
    const std::string json = fixture("skins.json");
    if (json.empty()) {
        state.SkipWithError("no fixture: run bench/skeleton_fixtures.py and set SKELETON_FIXTURES");
        return;
    }
    auto atlas = fixtureAtlas();
    for (auto _ : state) {
        engine::SkeletonJson reader(atlas, 1.0f);
        auto data = reader.read(json, "skins.json");
        if (!data) state.SkipWithError(reader.error().c_str());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_HundredThousandSkinsLoad)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
