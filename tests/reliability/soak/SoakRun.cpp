// SoakRun.cpp — see SoakRun.h.
#include "SoakRun.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ResidentMemory.h"
#include "engine/store/Settings.h"
#include "support/Harness.h"

namespace pellowin::soak {
namespace {

constexpr int kShorterRuns = 2;

test::HarnessOptions onStore(const std::string& dataDir) {
    test::HarnessOptions o;
    o.dataDir = dataDir;
    return o;
}

StoreCensus census(test::Harness& h, const SoakSession& session) {
    StoreCensus c;
    c.file = tracecheck::checkStore(h.dataDir(), std::nullopt);
    c.resetData = h.store().getInt("SpineResetData");
    c.spineIndex = h.store().getInt("SpineIndex");
    c.loads = session.skeletonLoads();
    return c;
}

// The launch walks the entries from 1000 up to "SpineResetData" itself, one past the
// last entry, so the first launch after any loads also writes the flag of an empty
// atlas name ("SpineDataFlag_"): one fixed row more, once. Opening once first puts
// that row in before the long run, so the rows compared later differ only where the
// record itself does.
void openOnce(const std::string& dataDir) {
    test::Harness h(onStore(dataDir));
    h.advance(6);
}

void playLongRun(const std::string& dataDir, int rounds, SoakResult& out) {
    test::Harness h(onStore(dataDir));
    SoakSession session(h, PELLOWIN_ASSET_DIR);
    if (!session.openMap()) return;
    for (int r = 0; r < rounds; ++r) {
        out.rounds.push_back(session.playRound());
        out.residentAfterRound.push_back(residentBytes());
        if (!out.rounds.back().failure.empty()) return;
        if (r == 0) out.afterFirst = census(h, session);
    }
    out.afterLast = census(h, session);
}

ShorterRun playShorterRun(const std::string& dataDir) {
    ShorterRun run;
    {
        test::Harness h(onStore(dataDir));
        SoakSession session(h, PELLOWIN_ASSET_DIR);
        session.keepAtlasNames(true);
        if (session.openMap()) run.roundComplete = session.playRound().failure.empty();
        run.recordFailures = tracecheck::checkStore(dataDir, session.loadedAtlases()).failures;
    }
    run.closed = tracecheck::checkStore(dataDir, std::nullopt);
    return run;
}

}  // namespace

SoakResult runSoak(int rounds) {
    SoakResult result;
    std::string dataDir = (std::filesystem::temp_directory_path() / "pellowin-soak-XXXXXX").string();
    if (!mkdtemp(dataDir.data())) return result;
    const auto start = std::chrono::steady_clock::now();
    openOnce(dataDir);
    playLongRun(dataDir, rounds, result);
    result.longRunClosed = tracecheck::checkStore(dataDir, std::nullopt);
    if (static_cast<int>(result.rounds.size()) == rounds)
        for (int i = 0; i < kShorterRuns; ++i) result.shorterRuns.push_back(playShorterRun(dataDir));
    result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(dataDir);
    return result;
}

}  // namespace pellowin::soak
