// WebInput.cpp — see WebInput.h.
#include "web/WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <vector>

#include "engine/core/Director.h"
#include "engine/input/InputDispatcher.h"

namespace pellowin::web {
namespace {

constexpr const char* kStage = "#stage";
// A mouse is one finger, with an id no touch uses (browsers number touches from 0).
constexpr int kMouseTouchId = 1000000;

InputHooks gHooks;
bool gMouseDown = false;

engine::InputDispatcher& input() { return engine::Director::instance().input(); }

// Where the canvas lies in the window and how many surface pixels a CSS pixel is.
// JavaScript, kept out of the C++ formatter:
// clang-format off
EM_JS(void, pellowin_canvas_frame, (double* frame), {
    const canvas = Module['canvas'];
    const rect = canvas ? canvas.getBoundingClientRect() : null;
    const values = rect && rect.width ? [rect.left, rect.top, canvas.width / rect.width,
                                         canvas.height / rect.height] : [0, 0, 1, 1];
    for (let i = 0; i < 4; ++i) HEAPF64[(frame >> 3) + i] = values[i];
});
// clang-format on

struct CanvasFrame {
    double left = 0, top = 0, scaleX = 1, scaleY = 1;
    static CanvasFrame now() {
        double v[4];
        pellowin_canvas_frame(v);
        return {v[0], v[1], v[2], v[3]};
    }
    float x(long clientX) const {
        return static_cast<float>((static_cast<double>(clientX) - left) * scaleX);
    }
    float y(long clientY) const {
        return static_cast<float>((static_cast<double>(clientY) - top) * scaleY);
    }
};

struct Changed {
    std::vector<int> ids;
    std::vector<float> xs, ys;
};

Changed changedTouches(const EmscriptenTouchEvent* e) {
    const CanvasFrame frame = CanvasFrame::now();
    Changed out;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (!t.isChanged) continue;
        out.ids.push_back(static_cast<int>(t.identifier));
        out.xs.push_back(frame.x(t.clientX));
        out.ys.push_back(frame.y(t.clientY));
    }
    return out;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    const Changed c = changedTouches(e);
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            for (size_t i = 0; i < c.ids.size(); ++i)
                input().touchBegan(c.ids[i], c.xs[i], c.ys[i]);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            if (!c.ids.empty()) input().touchesMoved(c.ids, c.xs, c.ys);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            for (size_t i = 0; i < c.ids.size(); ++i)
                input().touchEnded(c.ids[i], c.xs[i], c.ys[i]);
            break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            if (!c.ids.empty()) input().touchesCancelled(c.ids, c.xs, c.ys);
            break;
        default: return EM_FALSE;
    }
    // Handled: no scrolling, no zoom, and no mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    const CanvasFrame frame = CanvasFrame::now();
    const float x = frame.x(e->clientX);
    const float y = frame.y(e->clientY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            if (e->button != 0 || gMouseDown) return EM_FALSE;
            gMouseDown = true;
            input().touchBegan(kMouseTouchId, x, y);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            if (!gMouseDown) return EM_FALSE;
            input().touchesMoved({kMouseTouchId}, {x}, {y});
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (e->button != 0 || !gMouseDown) return EM_FALSE;
            gMouseDown = false;
            input().touchEnded(kMouseTouchId, x, y);
            return EM_TRUE;
        default: return EM_FALSE;
    }
}

EM_BOOL onKey(int, const EmscriptenKeyboardEvent* e, void*) {
    if (std::strcmp(e->key, "Escape") != 0 || e->repeat) return EM_FALSE;
    input().backKey();
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (gHooks.visibility) gHooks.visibility(e->hidden != 0);
    return EM_FALSE;
}

}  // namespace

void installInput(InputHooks hooks) {
    gHooks = std::move(hooks);
    emscripten_set_touchstart_callback(kStage, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kStage, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kStage, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kStage, nullptr, EM_TRUE, onTouch);
    emscripten_set_mousedown_callback(kStage, nullptr, EM_TRUE, onMouse);
    // Moves and the release are followed outside the stage too, so a finger dragged
    // off the picture still ends.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
}

}  // namespace pellowin::web

extern "C" {
// The browser's back action (page.js turns a history step back into this).
EMSCRIPTEN_KEEPALIVE void pellowin_back() { pellowin::web::input().backKey(); }
}
