// RunnerServices.cpp — service set-up for the desktop program (see RunnerServices.h).
#include "desktop/RunnerServices.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "desktop/DesktopHostBridge.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "engine/net/CurlHttp.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/store/SqliteSettings.h"
#include "host/HostEntry.h"

namespace pellowin::desktop {

std::string builtAssetDir() {
#ifdef PELLOWIN_DEFAULT_ASSET_DIR
    return PELLOWIN_DEFAULT_ASSET_DIR;
#else
    return "assets";
#endif
}

namespace {
// A pack that is not there would only draw black frames: say so instead of playing.
bool assetDirUsable(const std::string& dir) {
    std::error_code ec;
    if (!std::filesystem::is_directory(dir, ec)) {
        engine::log("pellowin: no asset pack at '%s' (not a directory); pass --assets DIR",
                    dir.c_str());
        return false;
    }
    if (std::filesystem::is_empty(dir, ec) || ec) {
        engine::log("pellowin: the asset pack '%s' is empty%s%s", dir.c_str(),
                    ec ? ": " : "", ec ? ec.message().c_str() : "");
        return false;
    }
    return true;
}
}  // namespace

bool installRunnerServices(const RunnerSetup& setup) {
    if (!assetDirUsable(setup.assetDir)) return false;
    std::error_code ec;
    std::filesystem::create_directories(setup.dataDir, ec);
    if (!std::filesystem::is_directory(setup.dataDir)) {
        engine::log("pellowin: cannot use '%s' as the writable directory: %s",
                    setup.dataDir.c_str(), ec ? ec.message().c_str() : "not a directory");
        return false;
    }
    if (!setup.analyticsEndpoint.empty())
        setenv("PELLOWIN_ANALYTICS_ENDPOINT", setup.analyticsEndpoint.c_str(), 1);

    engine::Paths::instance().setAssetDirs({setup.assetDir});
    engine::Paths::instance().setWritableDir(setup.dataDir);
    engine::Random::instance().seed(setup.seed);

    engine::Services& services = engine::Services::instance();
    services.settings = std::make_unique<engine::SqliteSettings>(setup.dataDir);
    if (setup.headless)
        services.audio = std::make_unique<engine::RecordingAudio>();
    else
        services.audio = std::make_unique<engine::SdlAudio>();
    services.http = std::make_unique<engine::CurlHttp>();
    services.host = std::make_unique<DesktopHostBridge>(engine::Paths::instance().writableDir());
    return true;
}

void shutdownRunnerServices() {
    engine::Director::instance().setRenderer(nullptr);
    pellowin::resetHostForRelaunch();
    // The store's last commit may still log (writes a held lock kept out): while the
    // engine's clock still runs, so the line keeps its place in the trace.
    engine::Services::instance().settings.reset();
    engine::Director::instance().reset();
    engine::Services::instance().reset();
}

}  // namespace pellowin::desktop
