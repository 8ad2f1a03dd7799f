// HostEntry.cpp — what the library does when the host reports a surface, a pause, a
// resume, a view scale or a finished share (the engine's app hooks lead here).
#include "host/HostEntry.h"

#include <atomic>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/Notifications.h"
#include "engine/platform/AppHooks.h"
#include "engine/platform/Log.h"
#include "engine/render/Renderer.h"
#include "game/common/Globals.h"
#include "game/common/demoClass.h"
#include "host/AlphabetApp.h"
#include "host/LaunchSteps.h"

namespace pellowin {

namespace {

std::unique_ptr<AlphabetApp>& theApp() {
    static std::unique_ptr<AlphabetApp> app;
    return app;
}

// Set on the main thread once the launch has run the first scene; read by the host's
// callbacks on whatever thread they come.
std::atomic<bool>& launched() {
    static std::atomic<bool> flag{false};
    return flag;
}

void onSurfaceCreated(int width, int height) {
    engine::Director& director = engine::Director::instance();
    engine::View* view = launch::theView();
    view->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    if (!director.view()) {
        theApp() = std::make_unique<AlphabetApp>();
        theApp()->run();
        launched().store(true);
        return;
    }
    // The drawing context was lost and made again: only drawing state is rebuilt.
    engine::resetDrawingState();
    engine::Notifications::instance().post("event_come_to_foreground", nullptr);
}

void onPause() {
    if (theApp()) theApp()->applicationDidEnterBackground();
}

void onResume() {
    if (theApp()) theApp()->applicationWillEnterForeground();
}

// Reads like strtol (leading blanks, a sign, digits; 0 without digits) but clamps to
// the 32-bit range instead of leaving out-of-range text undefined.
int parseHostInteger(const char* text) {
    if (!text) return 0;
    const long long value = std::strtoll(text, nullptr, 10);
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

// A report made before the launch ran its first scene is handled after it, but it
// squeezes nothing and stores nothing: the launch's own 1.0 stands.
void applyViewScale(const std::string& text, bool beforeFirstScene) {
    const int n = parseHostInteger(text.c_str());
    const float pixels = static_cast<float>(static_cast<long long>(n) + 1);
    if (beforeFirstScene) {
        engine::log("Scale : %f", demoClass::ViewScaleFactor(pixels));
    } else {
        ScalePixels = pixels;
        demoClass::ScaleMyView_Global();
    }
    engine::log("%d View Scale", n);
}

}  // namespace

void installHostEntryPoints() {
    engine::AppHooks hooks;
    hooks.surfaceCreated = onSurfaceCreated;
    hooks.pause = onPause;
    hooks.resume = onResume;
    engine::setAppHooks(hooks);
}

void hostViewScale(const char* text) {
    std::string copy = text ? text : "";
    const bool beforeFirstScene = !launched().load();
    // Every report runs in order; only a flood past the queue's bound is merged.
    engine::Director::instance().postLatestToMainThread(
        "host-view-scale", [copy, beforeFirstScene] { applyViewScale(copy, beforeFirstScene); });
}

void hostShareDone() {
    engine::Director::instance().postToMainThread([] { engine::log("Sharing Done"); });
}

void resetHostForRelaunch() {
    theApp().reset();
    launched().store(false);
    resetGlobals();
    *launch::theView() = engine::View();
}

}  // namespace pellowin
