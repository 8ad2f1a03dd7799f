// SoakRun.h — the whole soak, from a fresh data directory to the numbers it checks.
//
// Three launches on one store, one after another in this process:
//   1. a first opening that stops on the main screen (so every later launch finds a
//      record to walk, see SoakRun.cpp);
//   2. the long run: `rounds` rounds of SoakSession in one launch, resident memory
//      read after each round, the store read after the first and the last;
//   3. two shorter runs of one round each, the store read once each has closed.
// Plain data out; the test decides what is right.
#pragma once

#include <cstdint>
#include <vector>

#include "SoakSession.h"
#include "tools/tracecheck/StoreCheck.h"

namespace pellowin::soak {

// The load record and the rows around it, read while the long run goes on.
struct StoreCensus {
    tracecheck::StoreReport file;
    int resetData = 0;     // "SpineResetData": 1000 + loads since launch
    int spineIndex = 0;    // "SpineIndex": 1 + loads since launch
    uint64_t loads = 0;    // skeleton loads the trace reported since launch
    long long listEntries() const { return resetData - 1000; }
    long long rowsOutsideList() const { return file.rows - listEntries(); }
};

struct ShorterRun {
    bool roundComplete = false;
    tracecheck::StoreReport closed;      // the file once the run has ended
    std::vector<std::string> recordFailures;   // its record against its own trace
};

struct SoakResult {
    std::vector<RoundReport> rounds;
    std::vector<uint64_t> residentAfterRound;
    StoreCensus afterFirst;
    StoreCensus afterLast;
    tracecheck::StoreReport longRunClosed;
    std::vector<ShorterRun> shorterRuns;
    double wallSeconds = 0;
};

SoakResult runSoak(int rounds);

}  // namespace pellowin::soak
