#include "host/jni/JavaHostServices.h"

#include <memory>
#include <utility>

#include "engine/audio/SdlAudio.h"
#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "engine/net/CurlHttp.h"
#include "engine/platform/AppHooks.h"
#include "engine/platform/JniHostBridge.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render_gles/GlesRenderer.h"
#include "engine/store/MemorySettings.h"
#include "engine/store/SqliteSettings.h"

namespace pellowin::jni {

namespace {

// Lives for the whole process on purpose: the JVM may run our static destructors
// while the director still points at it.
engine::RenderBackend* gRenderer = nullptr;

// The host's renderer thread has its GL context current when it reports the
// surface (a GLSurfaceView makes it so): the library draws into it. Without one the
// frames still draw, in memory, so the game behaves the same.
engine::RenderBackend* makeRenderer(int width, int height) {
    if (engine::GlesRenderer::contextIsCurrent()) {
        auto gles = std::make_unique<engine::GlesRenderer>(width, height);
        if (gles->isReady()) return gles.release();
        engine::log("Java host: the current GL context cannot be drawn on; drawing in memory");
    } else {
        engine::log("Java host: no GL context is current on the renderer thread; drawing in memory");
    }
    return new engine::SdlRenderer(width, height);
}

std::unique_ptr<engine::Settings> openSettings() {
    const std::string& dir = engine::Paths::instance().writableDir();
    if (dir.empty()) {
        engine::log("Java host: no writable directory (nativeSetPaths not called); "
                    "settings kept in memory");
        return std::make_unique<engine::MemorySettings>();
    }
    return std::make_unique<engine::SqliteSettings>(dir);
}

void installMissingServices() {
    engine::Services& services = engine::Services::instance();
    if (!services.settings) services.installSettings(openSettings());
    if (!services.audio) services.audio = std::make_unique<engine::SdlAudio>();
    if (!services.http) services.http = std::make_unique<engine::CurlHttp>();
    if (!services.host) services.host = engine::createHostBridge();
}

void prepareDrawingSurface(int width, int height) {
    if (width <= 0 || height <= 0) {
        engine::log("Java host: surface %d x %d cannot be drawn on; frames are not drawn",
                    width, height);
        return;
    }
    engine::Director& director = engine::Director::instance();
    if (!gRenderer) {
        gRenderer = makeRenderer(width, height);
    } else {
        engine::Size now = gRenderer->outputSize();
        if (now != engine::Size(static_cast<float>(width), static_cast<float>(height))) gRenderer->setSurfaceSize(width, height);
    }
    director.setRenderer(gRenderer->isReady() ? gRenderer : nullptr);
}

}  // namespace

void prepareServicesForSurface(int width, int height) {
    installMissingServices();
    prepareDrawingSurface(width, height);
}

void wrapSurfaceHookWithServices() {
    engine::AppHooks hooks = engine::appHooks();
    auto launch = std::move(hooks.surfaceCreated);
    hooks.surfaceCreated = [launch](int width, int height) {
        prepareServicesForSurface(width, height);
        if (launch) launch(width, height);
    };
    engine::setAppHooks(std::move(hooks));
}

}  // namespace pellowin::jni
