// HeadlessSurface.h — the drawing of a host without a window: GLES on an EGL pbuffer,
// or the software renderer.
//
// The headless runner, the in-process tests and the Java test host play the part
// of a phone's host here: they own the context (EglContext.h) and the library draws
// into it. When GLES is asked for but no EGL display or GLES context can be had, one
// log line says why and the software renderer draws instead.
//
// recreate() is the host's surface being made again. Under GLES that is a real
// context loss, as on a phone: the old context is destroyed with every object in it
// and a new one is made current, so what the library does next (its re-created
// surface entry) has to rebuild the device from memory.
#pragma once

#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class EglContext;

class HeadlessSurface {
public:
    enum class Kind { Gles, Software };

    static std::unique_ptr<HeadlessSurface> create(Kind wanted, int width, int height);
    ~HeadlessSurface();
    HeadlessSurface(const HeadlessSurface&) = delete;
    HeadlessSurface& operator=(const HeadlessSurface&) = delete;

    Kind kind() const { return kind_; }
    // Never null; check isReady() before drawing with it.
    RenderBackend* renderer() const { return renderer_.get(); }
    // The frame is done (a window would swap its buffers now).
    void present();
    // The surface is made again at width x height (see above). Under GLES a false
    // answer (logged) leaves no context current.
    bool recreate(int width, int height);

private:
    HeadlessSurface() = default;
    Kind kind_ = Kind::Software;
    std::unique_ptr<EglContext> context_;
    std::unique_ptr<RenderBackend> renderer_;
};

}  // namespace engine
