// WebGlContext.cpp — see WebGlContext.h.
#include "engine/render_gles/WebGlContext.h"

#include <EGL/egl.h>
#include <emscripten.h>
#include <emscripten/html5_webgl.h>

namespace engine {
namespace {

// The canvas goes and a blank one of the same id and classes takes its place, so the
// next context is a new one rather than the old one handed back.
// JavaScript, kept out of the C++ formatter:
// clang-format off
EM_JS(void, pellowin_replace_canvas, (), {
    const old = Module['canvas'];
    if (!old || !old.parentNode) return;
    const fresh = old.cloneNode(false);
    old.parentNode.replaceChild(fresh, old);
    Module['canvas'] = fresh;
    if (Module['onCanvasReplaced']) Module['onCanvasReplaced'](fresh);
});
// clang-format on

// JavaScript, kept out of the C++ formatter:
// clang-format off
EM_JS(void, pellowin_canvas_size, (int width, int height), {
    const canvas = Module['canvas'];
    if (!canvas) return;
    canvas.width = width;
    canvas.height = height;
});
// clang-format on

bool fail(std::string* why, const char* reason) {
    // The reason is optional. Returning false lets make() record it and give up in one statement.
    if (why) *why = reason;
    return false;
}

}  // namespace

std::unique_ptr<WebGlContext> WebGlContext::create(int width, int height, std::string* why) {
    std::unique_ptr<WebGlContext> context(new WebGlContext());
    // On failure the half-made object is destroyed on return, and its destructor releases whatever
    // make() had obtained.
    if (!context->make(width, height, why)) return nullptr;
    return context;
}

WebGlContext::~WebGlContext() { destroy(); }

bool WebGlContext::make(int width, int height, std::string* why) {
    // The canvas gets its size before a surface is made on it.
    resize(width, height);
    display_ = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr))
        return fail(why, "no EGL display on the page");
    const EGLint attributes[] = {EGL_RED_SIZE,  8, EGL_GREEN_SIZE,      8,
                                 EGL_BLUE_SIZE, 8, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                 EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig can succeed with no match at all, so the count is tested as well.
    if (!eglChooseConfig(display_, attributes, &config, 1, &count) || count < 1)
        return fail(why, "no WebGL configuration");
    config_ = config;
    surface_ = eglCreateWindowSurface(display_, config, 0, nullptr);
    if (surface_ == EGL_NO_SURFACE) return fail(why, "no drawing surface on the canvas");
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, version);
    // This return leaves the surface in place; the next destroy(), from recreate() or the
    // destructor, releases it.
    if (context_ == EGL_NO_CONTEXT) return fail(why, "the browser offers no WebGL 1 context");
    if (!eglMakeCurrent(display_, surface_, surface_, context_)) {
        // Context and surface both exist by now, so they are released at once rather than kept
        // without being current.
        destroy();
        return fail(why, "the WebGL context could not be made current");
    }
    return true;
}

void WebGlContext::destroy() {
    // Null until make() has first obtained a display, so there is nothing to release.
    if (display_ == nullptr) return;
    // EGL puts off destroying a context while it is current, so it is unbound first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT) eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE) eglDestroySurface(display_, surface_);
    // Cleared handles make a second destroy() harmless, such as the destructor's after a failed
    // recreate(). The display is kept, and make() asks for it again.
    context_ = EGL_NO_CONTEXT;
    surface_ = EGL_NO_SURFACE;
}

bool WebGlContext::recreate(int width, int height, std::string* why) {
    // The old context goes while its canvas is still in place; make() then sizes the replacement
    // canvas and builds on it.
    destroy();
    pellowin_replace_canvas();
    return make(width, height, why);
}

bool WebGlContext::isLost() const {
    // Asks about whichever context is current on this thread, not about context_. None being
    // current counts as lost, so this is also true after a failed recreate().
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE current = emscripten_webgl_get_current_context();
    return current == 0 || emscripten_is_webgl_context_lost(current);
}

void WebGlContext::resize(int width, int height) {
    width_ = width;
    height_ = height;
    // Setting a canvas's width or height clears its drawing buffer, even at an unchanged size. The
    // context and its objects survive, but the GL viewport does not follow the new size.
    pellowin_canvas_size(width, height);
}

}  // namespace engine
