// http_bench.cpp — one GET round trip on loopback: send, worker transfer, delivery
// in a director frame. Uses the tests' loopback server (tests/support).
#include <benchmark/benchmark.h>

#include <thread>

#include "engine/core/Director.h"
#include "engine/net/CurlHttp.h"
#include "engine/platform/Log.h"
#include "support/LoopbackHttpServer.h"

namespace {

// Keeps one request in flight at a time; the measured time includes building the request and every
// director frame run while waiting.
void BM_HttpLoopbackRoundTrip(benchmark::State& state) {
    engine::setLogToStderr(false);
    LoopbackHttpServer server;
    if (!server.start()) {
        state.SkipWithError("loopback server did not start");
        return;
    }
    server.setReply({200, std::string(35, 'g'), 0, false});
    engine::CurlHttp http;
    for (auto _ : state) {
        bool done = false;
        auto request = engine::makeRef<engine::HttpRequest>();
        request->url = server.url("/collect?v=1");
        request->tag = "bench";
        // Capturing the local by reference holds because the wait below keeps the iteration alive
        // until this has set it.
        request->onComplete = [&done](engine::HttpRequest*, engine::HttpResponse*) { done = true; };
        http.send(request);
        while (!done) {
            engine::Director::instance().mainLoop(1.0 / 60.0);
            // Offers the core to the transfer's worker between polls instead of spinning without
            // pause.
            std::this_thread::yield();
        }
    }
    http.shutdown();
    engine::Director::instance().reset();
}

// Runs the whole benchmark five times and prints only aggregates such as mean and median.
BENCHMARK(BM_HttpLoopbackRoundTrip)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
