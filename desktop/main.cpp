// main.cpp — the `pellowin` program: parse the command line, set up, run, tear down.
//
// Exit status: 0 clean run; 1 set-up (the asset pack, the writable directory, a
// trace file that cannot be opened), probe or trace-writing failure; 2 bad command
// line or script.
// A script is read and checked in full before anything starts, so a malformed line
// stops the run with its number and nothing else happens.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "desktop/HeadlessLoop.h"
#include "desktop/Options.h"
#include "desktop/RunnerServices.h"
#include "desktop/Script.h"
#include "desktop/WindowLoop.h"
#include "engine/platform/Trace.h"

namespace {

using namespace pellowin::desktop;

constexpr int kBadUsage = 2;
constexpr int kSetupFailed = 1;
constexpr uint64_t kHeadlessSeed = 1;

int fail(const std::string& message) {
    std::fprintf(stderr, "pellowin: %s\n", message.c_str());
    return kBadUsage;
}

RunnerSetup setupFrom(const Options& options) {
    RunnerSetup setup;
    setup.headless = options.headless;
    setup.dataDir = options.dataDir.empty() ? defaultDataDir() : options.dataDir;
    setup.assetDir = options.assetDir.empty() ? builtAssetDir() : options.assetDir;
    // Headless runs are reproducible by default; a window plays a new game each time.
    setup.seed = options.seed.value_or(options.headless ? kHeadlessSeed
                                                        : static_cast<uint64_t>(std::time(nullptr)));
    setup.analyticsEndpoint = options.analyticsEndpoint;
    return setup;
}

}  // namespace

int main(int argc, char** argv) {
    OptionsResult parsed = parseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.options.help) {
        std::fputs(usageText(), stdout);
        return 0;
    }
    if (parsed.options.helpScript) {
        std::fputs(scriptHelpText(), stdout);
        return 0;
    }
    if (!parsed.error.empty()) {
        std::fputs(usageText(), stderr);
        return fail(parsed.error);
    }
    const Options& options = parsed.options;

    std::vector<ScriptCommand> script;
    if (!options.scriptFile.empty()) {
        if (!options.headless) return fail("--script needs --headless");
        ScriptParseResult loaded = loadScript(options.scriptFile);
        if (!loaded.ok) return fail("script '" + options.scriptFile + "': " + loaded.error);
        script = std::move(loaded.commands);
    }

    engine::Trace& trace = engine::Trace::instance();
    // The command line was good; the file system refused: a set-up failure.
    if (!options.traceFile.empty() && !trace.open(options.traceFile)) {
        std::fprintf(stderr, "pellowin: cannot write the trace to '%s': %s\n",
                     options.traceFile.c_str(), std::strerror(errno));
        return kSetupFailed;
    }

    int status = kSetupFailed;
    if (installRunnerServices(setupFrom(options)))
        status = options.headless ? runHeadless(options, std::move(script)) : runWindow(options);
    if (!trace.close()) {
        std::fprintf(stderr, "pellowin: the trace '%s' could not be written in full: %s\n",
                     options.traceFile.c_str(), trace.writeError().c_str());
        return kSetupFailed;
    }
    if (!options.traceFile.empty() && options.headless)
        std::printf("Trace: %s\n", options.traceFile.c_str());
    return status;
}
