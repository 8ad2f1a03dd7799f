// store_bench.cpp — one settings write followed by its flush (the game's pattern),
// in a store already holding 10 or 10,000 keys. Target: median under 100 µs, and no
// growth with the key count beyond log n.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/platform/Log.h"
#include "engine/store/SqliteSettings.h"

namespace {

namespace fs = std::filesystem;

void BM_StoreSetAndFlush(benchmark::State& state) {
    engine::setLogToStderr(false);
    const int keys = static_cast<int>(state.range(0));
    std::error_code ec;
    fs::path temp = fs::temp_directory_path(ec);
    if (ec) temp = "/tmp";
    fs::path dir = temp / ("pellowin-store-bench-" + std::to_string(getpid()));
    fs::remove_all(dir, ec);
    {
        engine::SqliteSettings store(dir.string());
        for (int i = 0; i < keys; ++i) store.setString(std::to_string(1000 + i), "alphaA.atlas");
        store.flush();
        int n = 0;
        for (auto _ : state) {
            store.setInt("SpineDataIndexNumber_" + std::to_string(n % keys) + ".atlas", n);
            store.flush();
            ++n;
        }
    }
    fs::remove_all(dir, ec);
}

BENCHMARK(BM_StoreSetAndFlush)->Arg(10)->Arg(10000)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
