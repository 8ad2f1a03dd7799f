// ToolRun.h — runs one of the project's command-line tools in a shell and keeps
// what it printed (stdout and stderr together) and its exit status.
#pragma once

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace testsupport {

struct ToolRun {
    int status;            // the exit status, -1 when the tool did not exit normally
    std::string output;
};

inline ToolRun runTool(const std::string& command) {
    ToolRun r{-1, ""};
    FILE* p = popen((command + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

}  // namespace testsupport
