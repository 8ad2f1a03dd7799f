// WebPage.cpp — see WebPage.h.
#include "web/WebPage.h"

#include <emscripten.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>

#include "desktop/EngineScriptSink.h"
#include "desktop/Options.h"
#include "desktop/Script.h"
#include "desktop/ScriptPlayer.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/audio/SdlAudio.h"
#include "engine/core/Director.h"
#include "engine/core/View.h"
#include "engine/net/FetchHttp.h"
#include "engine/platform/AppHooks.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Random.h"
#include "engine/platform/Trace.h"
#include "engine/render_gles/GlesRenderer.h"
#include "engine/render_gles/WebGlContext.h"
#include "engine/services/Services.h"
#include "engine/store/SqliteSettings.h"
#include "host/HostEntry.h"
#include "web/WebHostBridge.h"
#include "web/WebInput.h"
#include "web/WebSettings.h"

namespace pellowin::web {
namespace {

using desktop::Options;

constexpr const char* kAssetDir = "/assets";  // the pack, preloaded by page.js
constexpr const char* kDataDir = "/data";     // kept in IndexedDB by page.js
// A script run hands the browser back its thread after this much work per frame.
constexpr double kScriptBudgetSeconds = 0.025;

// JavaScript, kept out of the C++ formatter:
// clang-format off
EM_JS(void, pellowin_page_exit, (int status), {
    if (Module['pellowinExit']) Module['pellowinExit'](status);
});
// clang-format on

// The frames have started (the tests and the page wait for it).
// JavaScript, kept out of the C++ formatter:
// clang-format off
EM_JS(void, pellowin_page_playing, (), {
    Module['pellowinPlaying'] = true;
    if (Module['pellowinStarted']) Module['pellowinStarted']();
});
// clang-format on

// JavaScript, kept out of the C++ formatter:
// clang-format off
EM_JS(void, pellowin_page_no_webgl, (const char* why), {
    if (Module['pellowinNoWebGl']) Module['pellowinNoWebGl'](UTF8ToString(why));
});
// clang-format on

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Page {
    Options options;
    bool scripted = false;
    std::unique_ptr<engine::WebGlContext> gl;
    std::unique_ptr<engine::GlesRenderer> renderer;
    std::unique_ptr<desktop::EngineScriptSink> sink;
    std::unique_ptr<desktop::ScriptPlayer> player;
    engine::Clock clock = engine::Clock::real();
    int64_t frame = 0;
    int64_t frames = 0;
    int failures = 0;
    bool hidden = false;
};

Page* gPage = nullptr;

void installServices(const Options& options, bool scripted) {
    const std::string data = options.dataDir.empty() ? kDataDir : options.dataDir;
    engine::Paths::instance().setAssetDirs(
        {options.assetDir.empty() ? kAssetDir : options.assetDir});
    engine::Paths::instance().setWritableDir(data);
    engine::Random::instance().seed(
        options.seed.value_or(scripted ? 1 : static_cast<uint64_t>(emscripten_get_now())));
    if (!options.analyticsEndpoint.empty())
        setenv("PELLOWIN_ANALYTICS_ENDPOINT", options.analyticsEndpoint.c_str(), 1);

    engine::Services& services = engine::Services::instance();
    services.settings =
        std::make_unique<WebSettings>(std::make_unique<engine::SqliteSettings>(data));
    if (scripted)
        services.audio = std::make_unique<engine::RecordingAudio>();
    else
        services.audio = std::make_unique<engine::SdlAudio>();
    services.http = std::make_unique<engine::FetchHttp>();
    services.host = std::make_unique<WebHostBridge>(engine::Paths::instance().writableDir());
}

void shutdown() {
    engine::Director::instance().setRenderer(nullptr);
    pellowin::resetHostForRelaunch();
    engine::Director::instance().reset();
    engine::Services::instance().reset();
}

// The host makes its surface again (a script's `surface`, or the browser lost the
// context): a new canvas and context first, then the library hears of it.
void remakeSurface(Page& page, int width, int height) {
    std::string why;
    if (!page.gl->recreate(width, height, &why))
        engine::log("pellowin: the WebGL context could not be made again: %s", why.c_str());
    page.renderer->setSurfaceSize(width, height);
}

void finishScript(Page& page) {
    page.failures += page.player->fireDue(static_cast<double>(page.frames) * page.clock.step());
    if (const desktop::ScriptCommand* left = page.player->nextCommand())
        engine::log("pellowin: %zu script command(s) not reached, from line %d (%s at %.3f s)",
                    page.player->remaining(), left->line, desktop::scriptOpName(left->op),
                    left->time);
    emscripten_cancel_main_loop();
    shutdown();
    engine::Trace& trace = engine::Trace::instance();
    int status = page.failures == 0 ? 0 : 1;
    if (!trace.close()) {
        engine::log("pellowin: the trace could not be written in full: %s",
                    trace.writeError().c_str());
        status = 1;
    }
    pellowin_page_exit(status);
}

void scriptFrames(Page& page) {
    const double start = wallSeconds();
    while (page.frame < page.frames && wallSeconds() - start < kScriptBudgetSeconds) {
        page.failures += page.player->fireDue(static_cast<double>(page.frame) * page.clock.step());
        engine::Director::instance().mainLoop(page.clock.nextFrameDelta());
        ++page.frame;
    }
    if (page.frame >= page.frames) finishScript(page);
}

// The context went away: the host makes its surface again before the next frame, as
// a phone draws no frame between losing its surface and having it back.
void remakeLostSurface(Page& page) {
    const int width = page.gl->width(), height = page.gl->height();
    desktop::traceHostInput("surface", static_cast<float>(width), static_cast<float>(height));
    remakeSurface(page, width, height);
    if (engine::appHooks().surfaceCreated) engine::appHooks().surfaceCreated(width, height);
}

void frame() {
    Page& page = *gPage;
    if (page.gl->isLost()) remakeLostSurface(page);
    if (page.scripted) {
        scriptFrames(page);
        return;
    }
    if (page.hidden) return;
    engine::Director::instance().mainLoop(page.clock.nextFrameDelta());
}

// The page hidden is the app sent to the background; shown again, it comes back.
void setHidden(Page& page, bool hidden) {
    if (page.scripted || page.hidden == hidden) return;
    page.hidden = hidden;
    desktop::traceHostInput(hidden ? "pause" : "resume");
    const engine::AppHooks& hooks = engine::appHooks();
    if (hidden && hooks.pause) hooks.pause();
    if (!hidden && hooks.resume) hooks.resume();
    if (!hidden) page.clock.markResumed();
}

}  // namespace

int startPage(const std::vector<std::string>& args) {
    desktop::OptionsResult parsed = desktop::parseOptions(args);
    if (!parsed.error.empty()) {
        engine::log("pellowin: %s", parsed.error.c_str());
        return 2;
    }
    auto page = std::make_unique<Page>();
    page->options = parsed.options;
    page->scripted = page->options.headless;

    std::vector<desktop::ScriptCommand> script;
    if (!page->options.scriptFile.empty()) {
        desktop::ScriptParseResult loaded = desktop::loadScript(page->options.scriptFile);
        if (!loaded.ok) {
            engine::log("pellowin: script '%s': %s", page->options.scriptFile.c_str(),
                        loaded.error.c_str());
            return 2;
        }
        script = std::move(loaded.commands);
    }
    if (!page->options.traceFile.empty() &&
        !engine::Trace::instance().open(page->options.traceFile)) {
        engine::log("pellowin: cannot write the trace to '%s'", page->options.traceFile.c_str());
        return 1;
    }

    const int width = page->options.surfaceWidth, height = page->options.surfaceHeight;
    std::string why;
    page->gl = engine::WebGlContext::create(width, height, &why);
    if (!page->gl) {
        engine::log("pellowin: no WebGL in this browser (%s); the game cannot draw", why.c_str());
        pellowin_page_no_webgl(why.c_str());
        return 1;
    }
    page->renderer = std::make_unique<engine::GlesRenderer>(width, height);
    engine::Director::instance().setRenderer(page->renderer->isReady() ? page->renderer.get()
                                                                       : nullptr);
    installServices(page->options, page->scripted);

    Page* raw = page.get();
    if (page->scripted) {
        page->clock = engine::Clock::fixedStep();
        page->sink = std::make_unique<desktop::EngineScriptSink>(
            page->renderer.get(), [raw](int w, int h) { remakeSurface(*raw, w, h); });
        page->player = std::make_unique<desktop::ScriptPlayer>(std::move(script), *page->sink);
        page->frames = std::llround(page->options.seconds / page->clock.step());
    }
    installInput({[raw](bool hidden) { setHidden(*raw, hidden); }});
    gPage = page.release();

    pellowin::installHostEntryPoints();
    if (engine::appHooks().surfaceCreated) engine::appHooks().surfaceCreated(width, height);
    emscripten_set_main_loop(frame, 0, 0);
    pellowin_page_playing();
    return 0;
}

}  // namespace pellowin::web

extern "C" {
// The browser lost the page's WebGL context (a GPU reset, or the tests' own loss):
// the host makes its surface again, as a phone's does when the app comes back.
// The next frame would see it too; this serves a page whose frames have stopped.
EMSCRIPTEN_KEEPALIVE void pellowin_context_lost() {
    using namespace pellowin::web;
    if (gPage && gPage->gl->isLost()) remakeLostSurface(*gPage);
}
}
