// StoreCheck.h — the settings store left in a data directory, checked with SQLite.
//
// checkStore() opens <dataDir>/settings.db read-only and checks:
//   - SQLite's full integrity check answers "ok";
//   - the schema the game and the host share (table `settings`, key/type/value);
//   - the skeleton load record against the loads a run's trace saw since its
//     launch (TraceReport::skeletonLoads, k of them): "SpineIndex" = 1 + k,
//     "SpineResetData" = 1000 + k, entry "999 + j" = the j-th atlas (j = 1..k), and
//     the flag "SpineDataFlag_<atlas>" true for each of them.
// A directory without a store file is reported as such (absent = true) and is a
// failure only when the caller requires a file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace pellowin::tracecheck {

struct StoreReport {
    std::vector<std::string> failures;
    bool absent = false;
    long long rows = 0;
    long long fileBytes = 0;   // the database file plus its WAL
    bool ok() const { return failures.empty(); }
};

StoreReport checkStore(const std::string& dataDir,
                       const std::optional<std::vector<std::string>>& skeletonLoads);

}  // namespace pellowin::tracecheck
