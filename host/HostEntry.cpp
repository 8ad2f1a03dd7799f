// HostEntry.cpp — what the library does when the host reports a surface, a pause, a
// resume, a view scale or a finished share (the engine's app hooks lead here).
#include "host/HostEntry.h"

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

void onSurfaceCreated(int width, int height) {
    engine::Director& director = engine::Director::instance();
    engine::View* view = launch::theView();
    view->setFrameSize({static_cast<float>(width), static_cast<float>(height)});
    if (!director.view()) {
        theApp() = std::make_unique<AlphabetApp>();
        theApp()->run();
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

void applyViewScale(const std::string& text) {
    const int n = parseHostInteger(text.c_str());
    ScalePixels = static_cast<float>(static_cast<long long>(n) + 1);
    demoClass::ScaleMyView_Global();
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
    // Only the latest scale matters: a host repeating it between frames costs one.
    engine::Director::instance().postLatestToMainThread("host-view-scale",
                                                        [copy] { applyViewScale(copy); });
}

void hostShareDone() {
    engine::Director::instance().postToMainThread([] { engine::log("Sharing Done"); });
}

void resetHostForRelaunch() {
    theApp().reset();
    resetGlobals();
    *launch::theView() = engine::View();
}

}  // namespace pellowin
