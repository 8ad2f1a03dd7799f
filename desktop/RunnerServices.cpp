// RunnerServices.cpp — service set-up for the desktop program (see RunnerServices.h).
#include "desktop/RunnerServices.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "desktop/DesktopHostBridge.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Director.h"
#include "engine/net/CurlHttp.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/ZipArchive.h"
#include "engine/services/Services.h"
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
// A path from the command line as a log line shows it: a path of thousands of
// characters would push the reason out of the line.
std::string shown(const std::string& path) {
    constexpr size_t kShown = 120;
    if (path.size() <= kShown) return path;
    return path.substr(0, kShown) + "... (" + std::to_string(path.size()) + " characters)";
}

// The host part of an http URL ("127.0.0.1" of "http://127.0.0.1:9/collect").
std::string hostOf(const std::string& url) {
    const size_t scheme = url.find("://");
    const size_t start = scheme == std::string::npos ? 0 : scheme + 3;
    if (start < url.size() && url[start] == '[') {
        const size_t close = url.find(']', start);
        return close == std::string::npos ? "" : url.substr(start + 1, close - start - 1);
    }
    const size_t end = url.find_first_of(":/?#", start);
    return url.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

bool isLoopback(const std::string& host) {
    return host == "localhost" || host == "::1" || host.rfind("127.", 0) == 0;
}

// A development build sends its hits to a closed port on this machine, so every hit
// ends in a connection error in the output. Say once, before it, that this is meant.
void noteLoopbackAnalytics() {
    const char* fromEnv = std::getenv("PELLOWIN_ANALYTICS_ENDPOINT");
    const std::string endpoint =
        (fromEnv && *fromEnv) ? fromEnv : PELLOWIN_BUILD_ANALYTICS_ENDPOINT;
    if (!isLoopback(hostOf(endpoint))) return;
    std::fprintf(
        stderr,
        "pellowin: analytics hits go to %s on this machine, on purpose (nothing leaves it); "
        "where nothing listens there, the \"Couldn't connect to server\" lines below are "
        "expected\n",
        endpoint.c_str());
}

// A zip file as the pack: its "assets/" folder when it has one (the pack made for an
// app's package), else its root.
bool useAssetArchive(const std::string& file) {
    std::string why;
    std::shared_ptr<const engine::ZipArchive> archive = engine::ZipArchive::open(file, why);
    if (!archive) {
        engine::log("pellowin: the asset pack '%s' is not a readable zip archive: %s",
                    shown(file).c_str(), why.c_str());
        return false;
    }
    const std::string prefix = archive->hasFilesUnder("assets/") ? "assets/" : "";
    if (!archive->hasFilesUnder(prefix)) {
        engine::log("pellowin: the asset pack '%s' is empty", shown(file).c_str());
        return false;
    }
    engine::Paths::instance().useAssetArchive(std::move(archive), prefix);
    return true;
}

// A pack that is not there would only draw black frames: say so instead of playing.
bool assetDirUsable(const std::string& dir) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(dir, ec)) return true;  // an archive
    if (!std::filesystem::is_directory(dir, ec)) {
        engine::log("pellowin: no asset pack at '%s' (%s); pass --assets DIR", shown(dir).c_str(),
                    ec ? ec.message().c_str() : "not a directory");
        return false;
    }
    if (std::filesystem::is_empty(dir, ec) || ec) {
        engine::log("pellowin: the asset pack '%s' is empty%s%s", shown(dir).c_str(),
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
    std::error_code checked;
    if (!std::filesystem::is_directory(setup.dataDir, checked)) {
        if (!ec) ec = checked;
        engine::log("pellowin: cannot use '%s' as the writable directory: %s",
                    shown(setup.dataDir).c_str(), ec ? ec.message().c_str() : "not a directory");
        return false;
    }
    if (!setup.analyticsEndpoint.empty())
        setenv("PELLOWIN_ANALYTICS_ENDPOINT", setup.analyticsEndpoint.c_str(), 1);
    noteLoopbackAnalytics();

    std::error_code isFile;
    if (!std::filesystem::is_regular_file(setup.assetDir, isFile))
        engine::Paths::instance().setAssetDirs({setup.assetDir});
    else if (!useAssetArchive(setup.assetDir))
        return false;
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
