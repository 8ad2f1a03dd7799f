// TraceCheck.h — invariants over one run's event trace (a JSON-lines file).
//
// checkTrace() reads the file line by line and reports, without knowing any screen:
//   - well-formedness: every line a JSON object with a number `t`, an integer
//     `frame` and a string `ev`; t and frame never decrease;
//   - input readiness: from the engine's `input-state` events, the longest stretch
//     of engine time in which neither the screen's layer nor one of its menus took
//     a touch (transitions included). Engine time stands still while the app is paused, so pauses do not
//     count. A trace with no `input-state` at all fails: the check would be blind;
//   - scenes: how often each scene (the `scene` event's name) became the running
//     one, and whether each expected scene came back at least `minVisits` times;
//   - skeleton loads since the last launch (a launch is the store write
//     SpineResetData = 1000), from the "<atlas> Created From File " log lines, in
//     order — what StoreCheck compares the load record with.
//
//   TraceCheckOptions o; o.expectedScenes = {"MainScreen", "LevelScreen", "PlayArea"};
//   TraceReport r = checkTrace("run.jsonl", o);
//   if (!r.ok()) for (auto& f : r.failures) puts(f.c_str());
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pellowin::tracecheck {

struct TraceCheckOptions {
    double maxInputOffSeconds = 10.0;
    std::vector<std::string> expectedScenes;
    int minVisits = 2;
};

struct TraceReport {
    std::vector<std::string> failures;
    uint64_t lines = 0;
    uint64_t lastFrame = 0;
    double lastTime = 0;
    std::map<std::string, int> sceneVisits;
    double longestInputOff = 0;       // seconds of engine time
    double longestInputOffFrom = 0;   // where it began
    std::vector<std::string> skeletonLoads;   // atlas names since the last launch
    int launches = 0;
    bool ok() const { return failures.empty(); }
};

TraceReport checkTrace(const std::string& path, const TraceCheckOptions& options);

}  // namespace pellowin::tracecheck
