// RunnerServices.h — the backends `pellowin` installs before the game launches.
//
//   settings  SqliteSettings at <data>/settings.db
//   audio     SdlAudio in the window, RecordingAudio headless (no audio device)
//   http      CurlHttp
//   host      DesktopHostBridge (records like the test host; answers the share sheet)
// plus the asset search path, the writable directory, the random seed and, when
// given, PELLOWIN_ANALYTICS_ENDPOINT in the environment (read by the game when it
// sends its first hit, so it must be set before launch).
#pragma once

#include <cstdint>
#include <string>

namespace pellowin::desktop {

struct RunnerSetup {
    bool headless = true;
    std::string dataDir;
    std::string assetDir;
    uint64_t seed = 1;
    std::string analyticsEndpoint;   // empty: the build's default
};

// False (with one log line) when the asset directory is missing or empty, or the
// writable directory cannot be made.
bool installRunnerServices(const RunnerSetup& setup);
// Drops the scene and every backend, HTTP worker first.
void shutdownRunnerServices();
// The asset pack this build generated.
std::string builtAssetDir();

}  // namespace pellowin::desktop
