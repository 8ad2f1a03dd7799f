// tracecheck — checks one headless run: its trace and the store it left behind.
//
//   tracecheck --trace run.jsonl [--data DIR] [--expect-scenes MainScreen,LevelScreen,PlayArea]
//              [--min-visits 2] [--max-input-off 10]
//
// Prints a summary (lines, scenes, longest input-off stretch, loads, store rows) and
// one line per failure; exit 0 when every invariant holds, 1 otherwise, 2 on usage.
// With --data the store must exist and match the trace's skeleton loads.
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/tracecheck/StoreCheck.h"
#include "tools/tracecheck/TraceCheck.h"

namespace {

using namespace pellowin::tracecheck;

int usage() {
    std::fprintf(stderr,
                 "usage: tracecheck --trace FILE [--data DIR] [--expect-scenes A,B] "
                 "[--min-visits N] [--max-input-off S]\n");
    return 2;
}

std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        if (!item.empty()) out.push_back(item);
    return out;
}

void printSummary(const TraceReport& trace) {
    std::printf("trace: %llu lines, %llu frames, %.3f s, %d launch(es)\n",
                static_cast<unsigned long long>(trace.lines), static_cast<unsigned long long>(trace.lastFrame),
                trace.lastTime, trace.launches);
    for (const auto& [name, visits] : trace.sceneVisits) std::printf("scene %s: %d\n", name.c_str(), visits);
    std::printf("longest input off: %.3f s from t=%.3f\n", trace.longestInputOff, trace.longestInputOffFrom);
    std::printf("skeleton loads since the last launch: %zu\n", trace.skeletonLoads.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::string tracePath, dataDir;
    TraceCheckOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--trace" && hasValue) tracePath = argv[++i];
        else if (arg == "--data" && hasValue) dataDir = argv[++i];
        else if (arg == "--expect-scenes" && hasValue) options.expectedScenes = splitCommas(argv[++i]);
        else if (arg == "--min-visits" && hasValue) options.minVisits = std::atoi(argv[++i]);
        else if (arg == "--max-input-off" && hasValue) options.maxInputOffSeconds = std::atof(argv[++i]);
        else return usage();
    }
    if (tracePath.empty()) return usage();

    TraceReport trace = checkTrace(tracePath, options);
    printSummary(trace);
    std::vector<std::string> failures = trace.failures;
    if (!dataDir.empty()) {
        StoreReport store = checkStore(dataDir, trace.skeletonLoads);
        if (store.absent) failures.push_back("store: no settings.db in " + dataDir);
        else std::printf("store: %lld rows, %lld bytes\n", store.rows, store.fileBytes);
        failures.insert(failures.end(), store.failures.begin(), store.failures.end());
    }
    for (const std::string& f : failures) std::printf("FAIL %s\n", f.c_str());
    return failures.empty() ? 0 : 1;
}
