// HeadlessRun.h — runs `pellowin --headless` as a child process, the way CI and a
// developer run it, and keeps what it left: exit status, standard error, trace, data.
//
// The child can be started as an unprivileged user (so a read-only directory really
// is read-only, even when the tests run as root) and with a cap on the size of any
// file it writes (a full disk: writes past the cap fail with EFBIG).
#pragma once

#include <string>
#include <vector>

namespace pellowin::reliability {

struct HeadlessRunOptions {
    double seconds = 10;
    std::string surface = "114x64";
    // These runs hold the game's invariants over long engine time, not its pictures
    // (the goldens and the context-loss tests cover GL drawing): a small software
    // surface costs a quarter of the CPU a GL context's per-frame flush does.
    std::string renderer = "software";
    std::string script;          // path, or empty
    std::string dataDir;
    std::string assetDir;        // empty: the build's pack
    std::string workDir;         // where trace.jsonl and stderr.txt go
    unsigned seed = 1;
    bool asNobody = false;       // drop to uid/gid 65534 before exec
    long fileSizeCap = 0;        // bytes; 0: no cap
};

struct HeadlessRunResult {
    int exitCode = -1;           // -1: did not exit normally
    int signal = 0;              // the signal that ended it, if any
    std::string stderrText;
    std::string tracePath;
    bool sanitizerReport = false;
    std::string describe() const;
};

HeadlessRunResult runHeadless(const HeadlessRunOptions& options);

// A fresh, empty directory below the system temp dir.
std::string freshDirectory(const std::string& stem);

}  // namespace pellowin::reliability
