// assetcheck — lists what an asset pack lacks.
//
// Usage: assetcheck [--list FILE] [--override DIR] [--quiet-engine] PACK_DIR
// Prints one line per missing, unreadable or silent asset, per skeleton that lacks a
// required animation and per picture far off its size (warnings, such as a picture a
// little off its size, are marked so and do not fail the check), then a summary.
// With --override, the files of DIR are checked as the build would lay them over
// the pack, and each must be a name the pack has. Exit status 0 only when nothing
// is wrong; 1 when something is; 2 on a usage error or an unreadable asset list.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/platform/Log.h"
#include "tools/assetcheck/AssetList.h"
#include "tools/assetcheck/PackChecker.h"

#ifndef PELLOWIN_ASSET_LIST
#define PELLOWIN_ASSET_LIST "tools/assetlist.json"
#endif

int main(int argc, char** argv) {
    std::string listPath = PELLOWIN_ASSET_LIST, dir, overrides;
    bool engineLog = true;
    const char* usage =
        "usage: assetcheck [--list FILE] [--override DIR] [--quiet-engine] PACK_DIR\n";
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::fputs(usage, stdout);
            std::fputs(
                "Checks an asset pack against the asset list: prints what is missing, unreadable "
                "or\n"
                "silent, skeletons lacking a required animation and pictures far off their size.\n"
                "  --list FILE      the asset list (default: the build's tools/assetlist.json)\n"
                "  --override DIR   check DIR's files as the build lays them over the pack\n"
                "  --quiet-engine   leave out the engine's own log lines\n"
                "  --help           print this and exit\n"
                "Exit status: 0 nothing wrong, 1 something wrong, 2 a usage error or an\n"
                "unreadable asset list.\n",
                stdout);
            return 0;
        }
        if (!std::strcmp(argv[i], "--list") && i + 1 < argc) listPath = argv[++i];
        else if (!std::strcmp(argv[i], "--override") && i + 1 < argc) overrides = argv[++i];
        else if (!std::strcmp(argv[i], "--quiet-engine")) engineLog = false;
        else if (dir.empty() && argv[i][0] != '-') dir = argv[i];
        else dir.clear(), i = argc;
    }
    if (dir.empty()) {
        std::fputs(usage, stderr);
        return 2;
    }
    for (const std::string& d : {dir, overrides}) {
        std::error_code ec;
        if (!d.empty() && !std::filesystem::is_directory(d, ec)) {
            std::fprintf(stderr, "assetcheck: %s is not a directory%s%s\n", d.c_str(),
                         ec ? ": " : "", ec ? ec.message().c_str() : "");
            return 2;
        }
    }
    std::string error;
    const auto list = tools::AssetList::load(listPath, error);
    if (!list) {
        std::fprintf(stderr, "assetcheck: %s\n", error.c_str());
        return 2;
    }
    engine::setLogToStderr(engineLog);
    const auto findings = tools::PackChecker(dir, overrides).check(*list);
    int problems = 0, warnings = 0;
    for (const auto& f : findings) {
        std::printf("%s%s: %s\n", f.fatal ? "" : "warning: ", f.name.c_str(), f.problem.c_str());
        (f.fatal ? problems : warnings)++;
    }
    std::printf("assetcheck: %zu assets checked, %d problems, %d warnings\n",
                list->entries().size(), problems, warnings);
    return problems ? 1 : 0;
}
