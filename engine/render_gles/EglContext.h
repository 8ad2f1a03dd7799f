// EglContext.h — a GLES 2.0 context for hosts that have no surface of their own.
//
// The library never calls this: hosts do. The headless runner, the in-process tests
// and the Java test host make one the way an Android GLSurfaceView would give it —
// current on the drawing thread before the first surface report. It sits on a
// pbuffer of the surface's size on an EGL display that needs no window system:
// Mesa's surfaceless platform, else the first EGL device (both reach the software
// rasteriser, llvmpipe, on a machine without a GPU). No X server is involved.
#pragma once

#include <memory>
#include <string>

namespace engine {

class EglContext {
public:
    // Null, with the reason in `why`, when no display, config, context or pbuffer
    // can be had.
    static std::unique_ptr<EglContext> create(int width, int height, std::string* why = nullptr);
    // No longer current on any thread, then destroyed with its pbuffer.
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Current on the calling thread again (after another context was).
    bool makeCurrent();
    // The frame is done: hands the queued drawing to the driver, as a window's
    // buffer swap would (a pbuffer has nothing to swap, and without this GL keeps
    // queueing frame after frame).
    void present();
    int width() const { return width_; }
    int height() const { return height_; }

private:
    EglContext() = default;
    bool makeSurface(int width, int height);

    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
