// EngineScriptSink.cpp — script commands on the live engine (see EngineScriptSink.h).
#include "desktop/EngineScriptSink.h"

#include <charconv>
#include <string_view>

#include "desktop/NodeTreeDump.h"
#include "engine/core/Director.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/AppHooks.h"
#include "engine/platform/FloatText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/render/RenderBackend.h"
#include "engine/services/Services.h"
#include "host/HostEntry.h"

namespace pellowin::desktop {
namespace {
// The script plays one finger.
constexpr int kTouchId = 0;

// The parser has checked the text already; from_chars keeps it locale-free.
std::string_view withoutPlus(const std::string& text) {
    // rfind with position 0 matches only a leading plus, so "+5" gives "5" and "5+" stays whole.
    // from_chars rejects a plus sign, hence the cut. The view points into `text` and must not
    // outlive it.
    return std::string_view(text).substr(text.rfind('+', 0) == 0 ? 1 : 0);
}

int parsedInt(const std::string& text) {
    int value = 0;
    const std::string_view digits = withoutPlus(text);
    // On failure from_chars leaves `value` alone, so text without a leading number, or one too
    // large for an int, yields 0; "12x" yields 12.
    std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return value;
}

float parsedFloat(const std::string& text) {
    return engine::parseFloat(withoutPlus(text)).value_or(0.0f);
}
}  // namespace

void traceHostInput(const char* kind, float x, float y, const char* text) {
    engine::TraceFields fields = {{"kind", kind}, {"x", x}, {"y", y}};
    // A null text leaves the field out of the event altogether, so pause, resume and surface carry
    // no "text".
    if (text) fields["text"] = text;
    engine::Trace::instance().emit("input", std::move(fields));
}

EngineScriptSink::EngineScriptSink(engine::RenderBackend* renderer, SurfaceMaker remakeSurface)
    : renderer_(renderer), remakeSurface_(std::move(remakeSurface)) {}

void EngineScriptSink::touchDown(float x, float y) {
    engine::Director::instance().input().touchBegan(kTouchId, x, y);
}

void EngineScriptSink::touchMove(float x, float y) {
    // The dispatcher takes parallel lists of ids, x and y; one finger makes each a single entry,
    // under the same id as its down and up.
    engine::Director::instance().input().touchesMoved({kTouchId}, {x}, {y});
}

void EngineScriptSink::touchUp(float x, float y) {
    engine::Director::instance().input().touchEnded(kTouchId, x, y);
}

void EngineScriptSink::back() { engine::Director::instance().input().backKey(); }

void EngineScriptSink::pause() {
    // Traced before the hook runs, so the input event precedes whatever the hook itself causes to
    // be traced.
    traceHostInput("pause");
    if (engine::appHooks().pause) engine::appHooks().pause();
}

void EngineScriptSink::resume() {
    traceHostInput("resume");
    if (engine::appHooks().resume) engine::appHooks().resume();
}

void EngineScriptSink::surface(int width, int height) {
    traceHostInput("surface", static_cast<float>(width), static_cast<float>(height));
    // The device side goes first, so the host's drawing-state rebuild lands on the
    // new surface.
    if (remakeSurface_)
        remakeSurface_(width, height);
    else if (renderer_)
        renderer_->setSurfaceSize(width, height);
    // Runs whichever branch was taken above, and even when there is neither a surface maker nor a
    // renderer.
    if (engine::appHooks().surfaceCreated) engine::appHooks().surfaceCreated(width, height);
}

void EngineScriptSink::scale(const std::string& text) {
    // The scale travels as text, so x and y are plain zeros and the trace shows the script's exact
    // spelling.
    traceHostInput("scale", 0, 0, text.c_str());
    pellowin::hostViewScale(text.c_str());
}

void EngineScriptSink::shareDone() { pellowin::hostShareDone(); }

void EngineScriptSink::store(StoreType type, const std::string& key, const std::string& value) {
    engine::Settings& settings = engine::settings();
    switch (type) {
        // Only "true" and "1" store true; any other text, "TRUE" included, stores false.
        case StoreType::Bool: settings.setBool(key, value == "true" || value == "1"); break;
        case StoreType::Int: settings.setInt(key, parsedInt(value)); break;
        case StoreType::Float: settings.setFloat(key, parsedFloat(value)); break;
        case StoreType::String: settings.setString(key, value); break;
    }
    // Flushed after each command, so consecutive store commands are not batched.
    settings.flush();
}

bool EngineScriptSink::screenshot(const std::string& file) {
    if (!renderer_ || !renderer_->isReady()) {
        engine::log("screenshot: no drawing surface to read '%s' from", file.c_str());
        return false;
    }
    return renderer_->saveFrame(file);
}

bool EngineScriptSink::dump(const std::string& file) {
    // With no running scene the root is null; the file then holds a JSON null and the dump still
    // counts as a success.
    return writeNodeTree(engine::Director::instance().runningScene(), file);
}

}  // namespace pellowin::desktop
