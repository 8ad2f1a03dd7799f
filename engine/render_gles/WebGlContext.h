// WebGlContext.h — the page's WebGL 1 context, the web host's counterpart of EglContext.
//
// WebGL 1 is OpenGL ES 2.0, so the GLES backend draws into it unchanged. The context
// is made through emscripten's EGL layer on the page's canvas (Module.canvas), which
// keeps the backend's "is a context current" question answered the same way as on
// the other hosts.
//
// recreate() gives a fresh context, as a phone does when its surface comes back: a
// browser hands out one context per canvas for the canvas's lifetime, so the canvas
// itself is replaced by a new one (same id, same place in the page) first; every
// object of the old context is gone with it. The page calls the same path when the
// browser reports the context lost.
#pragma once

#include <memory>
#include <string>

namespace engine {

class WebGlContext {
public:
    // Null, with the reason in `why`, when the page has no WebGL.
    static std::unique_ptr<WebGlContext> create(int width, int height, std::string* why = nullptr);
    ~WebGlContext();
    WebGlContext(const WebGlContext&) = delete;
    WebGlContext& operator=(const WebGlContext&) = delete;

    // A new canvas and a new context, current; false (with the reason) when none could
    // be had, and then none is current.
    bool recreate(int width, int height, std::string* why = nullptr);
    // The browser has taken the context away (it says so at once; its event about it
    // comes later).
    bool isLost() const;
    // Sets the canvas's drawing buffer to width x height pixels.
    void resize(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

private:
    WebGlContext() = default;
    bool make(int width, int height, std::string* why);
    void destroy();

    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
