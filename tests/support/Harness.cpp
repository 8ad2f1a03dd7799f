// Harness.cpp — the in-process boot used by game behaviour tests (see Harness.h).
#include "support/Harness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "desktop/NodeTreeDump.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Notifications.h"
#include "engine/core/Scene.h"
#include "engine/services/Services.h"
#include "engine/core/View.h"
#include "engine/input/InputDispatcher.h"
#include "engine/net/CurlHttp.h"
#include "engine/platform/AppHooks.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/platform/Trace.h"
#include "engine/render/TextureCache.h"
#include "engine/render_gles/HeadlessSurface.h"
#include "engine/store/MemorySettings.h"
#include "engine/store/SqliteSettings.h"
#include "host/HostEntry.h"

namespace pellowin::test {
namespace {

// Sets up the engine's process-wide singletons for one run of the game, drives them step by step
// and puts them back. The constructor turns trace capture on, chooses the data directory, installs
// the services and, if asked to launch, boots by reporting a surface through the app hooks. From
// then on frames() is the one place that runs the main loop; the touch and key helpers queue on
// the director's dispatcher and then call it. The queries read the director, the services and the
// captured trace as the last call left them.
constexpr int kTouchId = 0;
// The reference the game's positions are written in, landscape.
constexpr float kReferenceWidth = 1024;
constexpr float kReferenceHeight = 768;

std::string makeTempDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "pellowin-harness-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return {};
    return pattern;
}

void traceHostInput(const char* kind, float x = 0, float y = 0) {
    engine::Trace::instance().emit("input", {{"kind", kind}, {"x", x}, {"y", y}});
}

}  // namespace

Harness::Harness(HarnessOptions options) : options_(std::move(options)) {
    engine::setLogToStderr(options_.logToStderr);
    // Capture starts empty and ahead of the services and boot(), so events of the launch are in it
    // and those of an earlier Harness are not.
    engine::Trace::instance().clearCaptured();
    engine::Trace::instance().setCapture(true);
    if (options_.dataDir.empty()) {
        dataDir_ = makeTempDir();
        // Stays false when no directory could be made, so teardown() doesn't try to remove an
        // empty path. A directory given in the options isn't owned either and outlives the
        // harness.
        ownsDataDir_ = !dataDir_.empty();
    } else {
        dataDir_ = options_.dataDir;
        std::filesystem::create_directories(dataDir_);
    }
    installServices();
    if (options_.launch) boot();
}

Harness::~Harness() { teardown(); }

void Harness::installServices() {
    // The last argument makes this replace a value inherited from the shell.
    setenv("PELLOWIN_ANALYTICS_ENDPOINT", options_.analyticsEndpoint.c_str(), 1);
    engine::Paths::instance().setAssetDirs(
        {options_.assetDir.empty() ? std::string(PELLOWIN_ASSET_DIR) : options_.assetDir});
    engine::Paths::instance().setWritableDir(dataDir_);
    engine::Random::instance().seed(options_.seed);

    engine::Services& services = engine::Services::instance();
    if (options_.memorySettings)
        services.settings = std::make_unique<engine::MemorySettings>();
    else
        services.settings = std::make_unique<engine::SqliteSettings>(dataDir_);
    services.audio = std::make_unique<engine::RecordingAudio>();
    services.http = std::make_unique<engine::CurlHttp>();
    auto host = std::make_unique<engine::RecordingHostBridge>();
    // Services owns the bridge; host_ only borrows it. It is taken before the move empties the
    // local pointer, and teardown() clears it once the services are reset.
    host_ = host.get();
    services.host = std::move(host);

    if (options_.softwareRenderer || options_.glesRenderer) {
        drawing_ = engine::HeadlessSurface::create(options_.glesRenderer
                                                       ? engine::HeadlessSurface::Kind::Gles
                                                       : engine::HeadlessSurface::Kind::Software,
                                                   options_.surfaceWidth, options_.surfaceHeight);
        if (options_.drawEveryFrame) engine::Director::instance().setRenderer(renderer());
    }
}

void Harness::boot() {
    if (booted_) return;
    booted_ = true;
    // teardown() empties the app hooks, so the entry points go in again for each Harness, before
    // surfaceCreated is looked up.
    pellowin::installHostEntryPoints();
    if (engine::appHooks().surfaceCreated)
        engine::appHooks().surfaceCreated(options_.surfaceWidth, options_.surfaceHeight);
}

void Harness::teardown() {
    engine::Director& director = engine::Director::instance();
    // The director was given a plain pointer to the renderer inside drawing_, so it is taken away
    // first. drawing_ itself goes only after the scenes, services and cached textures that may
    // still use it.
    director.setRenderer(nullptr);
    pellowin::resetHostForRelaunch();
    director.reset();
    engine::Services::instance().reset();
    engine::Notifications::instance().clear();
    engine::TextureCache::instance().removeAllTextures();
    engine::setAppHooks({});
    drawing_.reset();
    host_ = nullptr;
    engine::Trace::instance().setCapture(false);
    engine::Trace::instance().clearCaptured();
    engine::setLogToStderr(true);
    if (ownsDataDir_) {
        // The error_code form reports a failed removal without throwing; this runs in a
        // destructor, where an escaping exception would end the test process.
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }
}

// --- time -------------------------------------------------------------------------

void Harness::advance(double seconds) {
    // Rounds rather than truncates, since a quotient such as 2.1 / kStep may fall just under 126
    // and would lose a frame. Less than half a step, say 0.005 s, runs no frame.
    frames(static_cast<int>(std::llround(seconds / kStep)));
}

void Harness::frames(int count) {
    engine::Director& director = engine::Director::instance();
    for (int i = 0; i < count; ++i) {
        // Each pass is given kStep whatever the real time taken, so game time doesn't depend on
        // the machine's speed.
        director.mainLoop(kStep);
        if (drawing_) drawing_->present();
    }
}

double Harness::time() const { return engine::Director::instance().engineTime(); }

uint64_t Harness::frame() const { return engine::Director::instance().frameCount(); }

// --- input --------------------------------------------------------------------------

engine::Vec2 Harness::designToView(float x, float y) const {
    // Works in two steps: reference to design points, then design points to view pixels. Without a
    // view size it takes 568 x 320, so the reference's centre (512, 384) becomes (284, 160).
    const engine::View* view = engine::Director::instance().view();
    const engine::Size design =
        view && view->designSize().width > 0 ? view->designSize() : engine::Size(568, 320);
    const engine::Vec2 points(x * design.width / kReferenceWidth,
                              y * design.height / kReferenceHeight);
    if (view && view->frameSize().width > 0) return view->designToView(points);
    // Not launched yet: the exact-fit factors of the surface we will report.
    const float sx = static_cast<float>(options_.surfaceWidth) / design.width;
    const float sy = static_cast<float>(options_.surfaceHeight) / design.height;
    // Design y grows upwards and view y downwards, hence the subtraction. On a 1136 x 640 surface
    // both factors are 2 and (284, 160) becomes (568, 320); y 0 becomes 640, the bottom edge.
    return {points.x * sx, static_cast<float>(options_.surfaceHeight) - points.y * sy};
}

void Harness::tapDesign(float x, float y) {
    const engine::Vec2 p = designToView(x, y);
    tapView(p.x, p.y);
}

void Harness::tapView(float x, float y) {
    down(x, y);
    up(x, y);
}

void Harness::down(float x, float y) {
    engine::Director::instance().input().touchBegan(kTouchId, x, y);
    frames(1);
}

void Harness::move(float x, float y) {
    engine::Director::instance().input().touchesMoved({kTouchId}, {x}, {y});
    frames(1);
}

void Harness::up(float x, float y) {
    engine::Director::instance().input().touchEnded(kTouchId, x, y);
    frames(1);
}

void Harness::back() {
    engine::Director::instance().input().backKey();
    frames(1);
}

void Harness::pause() {
    // Traced before the hook runs, so that in the capture the cause stands ahead of its effects.
    // If the hook is empty, this event is all that happens.
    traceHostInput("pause");
    if (engine::appHooks().pause) engine::appHooks().pause();
}

void Harness::resume() {
    traceHostInput("resume");
    if (engine::appHooks().resume) engine::appHooks().resume();
}

void Harness::scale(const std::string& text) {
    engine::Trace::instance().emit(
        "input", {{"kind", "scale"}, {"x", 0}, {"y", 0}, {"text", text}});
    pellowin::hostViewScale(text.c_str());
    frames(1);
}

void Harness::shareDone() {
    pellowin::hostShareDone();
    frames(1);
}

void Harness::surface(int width, int height) {
    traceHostInput("surface", static_cast<float>(width), static_cast<float>(height));
    // The new surface has to exist before the game hears of it, because surfaceCreated may use the
    // device at once.
    if (drawing_) drawing_->recreate(width, height);
    if (engine::appHooks().surfaceCreated) engine::appHooks().surfaceCreated(width, height);
}

// --- what happened ----------------------------------------------------------------------

std::vector<nlohmann::ordered_json> Harness::events(const std::string& kind) const {
    // Copies the matches, so the result outlives clearEvents() and later frames, unlike the
    // reference from allEvents().
    std::vector<nlohmann::ordered_json> out;
    for (const auto& event : engine::Trace::instance().captured())
        if (event.value("ev", "") == kind) out.push_back(event);
    return out;
}

const std::vector<nlohmann::ordered_json>& Harness::allEvents() const {
    return engine::Trace::instance().captured();
}

void Harness::clearEvents() { engine::Trace::instance().clearCaptured(); }

std::vector<std::string> Harness::logLines() const {
    std::vector<std::string> lines;
    for (const auto& event : events("log")) lines.push_back(event.value("text", ""));
    return lines;
}

engine::Scene* Harness::runningScene() const {
    return engine::Director::instance().runningScene();
}

std::string Harness::runningLayerClass() const {
    const engine::Scene* scene = runningScene();
    if (!scene) return {};
    // Looks at direct children only; a layer nested in another node isn't found.
    for (const auto& child : scene->children())
        if (dynamic_cast<const engine::Layer*>(child.get())) return child->className();
    return {};
}

nlohmann::ordered_json Harness::nodeTree() const {
    const engine::Scene* scene = runningScene();
    return scene ? pellowin::desktop::dumpNodeTree(*scene) : nlohmann::ordered_json(nullptr);
}

engine::Settings& Harness::store() const { return engine::settings(); }

engine::RecordingHostBridge& Harness::host() const { return *host_; }

engine::RenderBackend* Harness::renderer() const {
    // Null both without a surface and with one whose renderer isn't ready, so callers need a
    // single test.
    return drawing_ && drawing_->renderer()->isReady() ? drawing_->renderer() : nullptr;
}

void Harness::drawFrame() {
    engine::RenderBackend* backend = renderer();
    engine::Scene* scene = runningScene();
    if (!backend || !scene) return;
    backend->drawFrame(*scene);
    drawing_->present();
}

bool Harness::screenshot(const std::string& path) {
    engine::RenderBackend* backend = renderer();
    if (!backend) {
        engine::log("harness: screenshot '%s' needs a renderer", path.c_str());
        return false;
    }
    // Draws nothing itself, so with drawEveryFrame off a drawFrame() has to come first.
    return backend->saveFrame(path);
}

}  // namespace pellowin::test
