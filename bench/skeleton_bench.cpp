// Skeleton runtime costs: reading a mid-sized skeleton, and one frame of pose and
// vertex emission for ten nodes.
//
// The skeleton is generated (30 bones in a tree, 40 slots: 30 regions and 10 weighted
// meshes of 8 vertices, an "idle" animation rotating every bone with bezier keys and
// moving ten of them), so the numbers do not depend on the asset pack.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"

namespace {

constexpr int kBones = 30, kRegions = 30, kMeshes = 10;

std::string benchSkeletonJson() {
    std::string s = R"({"skeleton":{"spine":"3.8.99"},"bones":[{"name":"b0"})";
    for (int i = 1; i < kBones; ++i)
        s += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b" + std::to_string((i - 1) / 2) +
             "\",\"x\":12,\"rotation\":" + std::to_string(i * 7 % 40 - 20) + "}";
    s += "],\"slots\":[";
    for (int j = 0; j < kRegions + kMeshes; ++j)
        s += std::string(j ? "," : "") + "{\"name\":\"s" + std::to_string(j) + "\",\"bone\":\"b" +
             std::to_string(j % kBones) + "\",\"attachment\":\"a" + std::to_string(j) + "\"}";
    s += "],\"skins\":[{\"name\":\"default\",\"attachments\":{";
    for (int j = 0; j < kRegions + kMeshes; ++j) {
        s += std::string(j ? "," : "") + "\"s" + std::to_string(j) + "\":{\"a" + std::to_string(j) + "\":";
        if (j < kRegions) {
            s += R"({"path":"r","x":4,"rotation":10,"width":24,"height":16}})";
            continue;
        }
        const int b1 = j % kBones, b2 = (j + 1) % kBones;
        s += R"({"type":"mesh","path":"r","uvs":[0,0,0.5,0,1,0,1,0.5,1,1,0.5,1,0,1,0,0.5],)"
             R"("triangles":[0,1,7,1,2,3,3,4,5,5,6,7,1,3,7,3,5,7],"hull":8,"vertices":[)";
        for (int v = 0; v < 8; ++v)
            s += std::string(v ? "," : "") + "2," + std::to_string(b1) + "," + std::to_string(v) + ",3,0.6," +
                 std::to_string(b2) + ",-" + std::to_string(v) + ",1,0.4";
        s += "]}}";
    }
    s += "}}],\"animations\":{\"idle\":{\"bones\":{";
    for (int i = 0; i < kBones; ++i) {
        s += std::string(i ? "," : "") + "\"b" + std::to_string(i) +
             R"(":{"rotate":[{"curve":0.25,"c3":0.75},{"time":0.8,"angle":15,"curve":0.25,"c3":0.75},{"time":1.6}])";
        if (i % 3 == 0) s += R"(,"translate":[{},{"time":0.8,"x":3,"y":-2},{"time":1.6}])";
        s += "}";
    }
    s += "}}}}";
    return s;
}

const char* kBenchAtlas = "bench.png\nsize: 64,64\nr\n  xy: 0, 0\n  size: 48, 32\n";

std::shared_ptr<engine::SkeletonAtlas> benchAtlas() {
    std::string error;
    return engine::SkeletonAtlas::parse(
        kBenchAtlas, "bench.atlas", "",
        [](const std::string&) {
            return engine::Texture::fromPixels(64, 64, std::vector<uint8_t>(64 * 64 * 4, 255), "bench.png");
        },
        nullptr, error);
}

void BM_SkeletonLoad(benchmark::State& state) {
    const std::string json = benchSkeletonJson();
    auto atlas = benchAtlas();
    for (auto _ : state) {
        engine::SkeletonJson reader(atlas, 1.0f);
        auto data = reader.read(json, "bench.json");
        if (!data) state.SkipWithError(reader.error().c_str());
        benchmark::DoNotOptimize(data);
    }
}
BENCHMARK(BM_SkeletonLoad)->Unit(benchmark::kMicrosecond);

// A single chain of N bones (each the child of the one before) with one slot on the
// tip: load time must grow in step with N, not with its square.
std::string chainJson(int bones) {
    std::string s = R"({"skeleton":{"spine":"4.1.00"},"bones":[{"name":"b0"})";
    s.reserve(size_t(bones) * 48);
    for (int i = 1; i < bones; ++i)
        s += ",{\"name\":\"b" + std::to_string(i) + "\",\"parent\":\"b" + std::to_string(i - 1) +
             "\",\"x\":1,\"rotation\":0.01}";
    s += "],\"slots\":[{\"name\":\"tip\",\"bone\":\"b" + std::to_string(bones - 1) +
         "\",\"attachment\":\"r\"}],\"skins\":[{\"name\":\"default\",\"attachments\":"
         "{\"tip\":{\"r\":{\"width\":4,\"height\":4}}}}]}";
    return s;
}

void BM_SkeletonLoadChain(benchmark::State& state) {
    const std::string json = chainJson(int(state.range(0)));
    auto atlas = benchAtlas();
    for (auto _ : state) {
        engine::SkeletonJson reader(atlas, 1.0f);
        auto data = reader.read(json, "chain.json");
        if (!data) state.SkipWithError(reader.error().c_str());
        benchmark::DoNotOptimize(data);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SkeletonLoadChain)->RangeMultiplier(10)->Range(300, 30000)->Complexity()
    ->Unit(benchmark::kMillisecond);

void BM_SkeletonFrameTenNodes(benchmark::State& state) {
    engine::setLogToStderr(false);
    const std::string json = benchSkeletonJson();
    auto atlas = benchAtlas();
    std::vector<engine::Ref<engine::SkeletonNode>> nodes;
    for (int n = 0; n < 10; ++n) {
        engine::SkeletonJson reader(atlas, 1.0f);
        nodes.push_back(engine::SkeletonNode::createWithData(reader.read(json, "bench.json")));
        nodes.back()->setAnimation(1, "idle", true);
        nodes.back()->setPosition(50.0f * float(n), 100);
    }
    engine::RecordingRenderer renderer(false);
    for (auto _ : state) {
        renderer.beginFrame();
        for (auto& node : nodes) {
            node->advance(1.0f / 60);
            node->draw(renderer, node->nodeToWorldTransform());
        }
        renderer.endFrame();
    }
    state.counters["triangles"] = renderer.triangleCount();
}
BENCHMARK(BM_SkeletonFrameTenNodes)->Unit(benchmark::kMicrosecond);

// The game's load path for a word and its shadow: the atlas and skeleton files read
// through the asset search path, two nodes made from them. The files are written
// to a scratch folder once; the page picture is registered in the texture cache.
void BM_SkeletonLoadSharedByTwoNodes(benchmark::State& state) {
    engine::setLogToStderr(false);
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skeleton_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "bench.json") << benchSkeletonJson();
    std::ofstream(dir / "bench.atlas") << kBenchAtlas;
    engine::Paths::instance().setAssetDirs({dir.string()});
    engine::TextureCache::instance().insert(
        "bench.png",
        engine::Texture::fromPixels(64, 64, std::vector<uint8_t>(64 * 64 * 4, 255), "bench.png"));
    for (auto _ : state) {
        std::vector<engine::Ref<engine::SkeletonNode>> nodes;
        for (int n = 0; n < 2; ++n) {
            auto atlas = engine::loadSkeletonAtlas("bench.atlas");
            engine::SkeletonReadResult read = engine::readSkeletonData("bench.json", atlas, 1.0f);
            if (!read.data) state.SkipWithError(read.error.c_str());
            nodes.push_back(
                engine::SkeletonNode::createWithData(std::move(read.data), "bench.json"));
        }
        benchmark::DoNotOptimize(nodes);
    }
    engine::TextureCache::instance().removeAllTextures();
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SkeletonLoadSharedByTwoNodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
