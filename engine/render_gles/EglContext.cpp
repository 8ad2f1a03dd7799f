// EglContext.cpp — display, config, context and pbuffer through EGL 1.5.
#include "engine/render_gles/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstdio>
#include <cstring>

namespace engine {
namespace {

// Matches whole names in the space-separated list, because a plain substring search would also
// accept a longer name that starts with this one. The character before a match is read only when
// the match is not at the start of the list.
bool hasClientExtension(const char* name) {
    const char* all = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!all) return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(all, name); at; at = std::strstr(at + 1, name))
        if ((at == all || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0')) return true;
    return false;
}

EGLDisplay deviceDisplay() {
    if (!hasClientExtension("EGL_EXT_device_enumeration") ||
        !hasClientExtension("EGL_EXT_platform_device"))
        return EGL_NO_DISPLAY;
    // Extension entry points are looked up at run time, since the EGL library need not export
    // them.
    auto queryDevices =
        reinterpret_cast<PFNEGLQUERYDEVICESEXTPROC>(eglGetProcAddress("eglQueryDevicesEXT"));
    EGLDeviceEXT devices[8];
    EGLint count = 0;
    if (!queryDevices || !queryDevices(8, devices, &count) || count < 1) return EGL_NO_DISPLAY;
    return eglGetPlatformDisplay(EGL_PLATFORM_DEVICE_EXT, devices[0], nullptr);
}

// A display that needs no window system, initialised (EGL counts nothing: a second
// initialisation of the same display is free).
EGLDisplay openDisplay() {
    // In order of preference. Both displays are obtained before either is initialised, and one
    // that fails to initialise gives way to the next.
    const EGLDisplay candidates[] = {
        hasClientExtension("EGL_MESA_platform_surfaceless")
            ? eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
            : EGL_NO_DISPLAY,
        deviceDisplay(),
    };
    for (EGLDisplay display : candidates)
        if (display != EGL_NO_DISPLAY && eglInitialize(display, nullptr, nullptr)) return display;
    return EGL_NO_DISPLAY;
}

std::unique_ptr<EglContext> refuse(std::string* why, const char* what) {
    // eglGetError also resets the error, so it is read once, before any other EGL call. In
    // create() this runs before the half-built context is destroyed, so the clean-up calls cannot
    // replace the code being reported.
    const EGLint error = eglGetError();
    if (why) {
        char code[32] = "";
        if (error != EGL_SUCCESS) std::snprintf(code, sizeof code, " (EGL error 0x%x)", error);
        *why = std::string(what) + code;
    }
    return nullptr;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(int width, int height, std::string* why) {
    std::unique_ptr<EglContext> made(new EglContext());
    EGLDisplay display = openDisplay();
    if (display == EGL_NO_DISPLAY) return refuse(why, "no EGL display without a window system");
    // Members are filled in as each step succeeds, so an early return lets the destructor release
    // just what exists by then.
    made->display_ = display;
    const EGLint wanted[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                             EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8,
                             EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // eglChooseConfig succeeds even when nothing matches, hence the separate test of count.
    if (!eglChooseConfig(display, wanted, &config, 1, &count) || count < 1)
        return refuse(why, "no RGBA8 pbuffer config for OpenGL ES 2.0");
    made->config_ = config;
    // eglCreateContext makes a context for the API bound on this thread, so the binding has to
    // come first.
    if (!eglBindAPI(EGL_OPENGL_ES_API)) return refuse(why, "no OpenGL ES API");
    // Without this attribute EGL would create an OpenGL ES 1.x context.
    const EGLint version[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    made->context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, version);
    if (made->context_ == EGL_NO_CONTEXT) return refuse(why, "no OpenGL ES 2.0 context");
    if (!made->makeSurface(width, height)) return refuse(why, "no pbuffer of the surface's size");
    if (!made->makeCurrent()) return refuse(why, "the context cannot be made current");
    return made;
}

// EGL puts off destroying a context or surface that is still current, so it is released first. The
// display stays initialised, because eglTerminate would also invalidate the objects of any other
// EglContext on the same display.
EglContext::~EglContext() {
    if (!display_) return;
    if (eglGetCurrentContext() == context_)
        eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display_, surface_);
    if (context_) eglDestroyContext(display_, context_);
}

bool EglContext::makeSurface(int width, int height) {
    const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    EGLSurface surface = eglCreatePbufferSurface(display_, config_, size);
    if (surface == EGL_NO_SURFACE) return false;
    // Stored only once the pbuffer exists, so a failure leaves the surface and size members as
    // they were.
    surface_ = surface;
    width_ = width;
    height_ = height;
    return true;
}

bool EglContext::makeCurrent() {
    return eglMakeCurrent(display_, surface_, surface_, context_) == EGL_TRUE;
}

// glFlush acts on whichever context is current on the calling thread, so this one must be current.
// It does not wait for the drawing to finish.
void EglContext::present() { glFlush(); }

}  // namespace engine
