// ToolRun.h — runs one of the project's command-line tools for a test and keeps what
// it printed (stdout and stderr together) and its exit status.
//
//   const ToolRun r = runTool("python3 tools/assetgen/assetgen.py --out /tmp/pack");
//   EXPECT_EQ(r.status, 0) << r.output;
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

struct ToolRun {
    int status;          // the exit status, -1 when the tool did not run or exit
    std::string output;  // stdout and stderr, interleaved as printed
};

inline ToolRun runTool(const std::string& commandLine) {
    ToolRun r{-1, ""};
    FILE* p = popen((commandLine + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}
