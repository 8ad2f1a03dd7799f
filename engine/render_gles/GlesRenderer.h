// Module render_gles (engine/render_gles; in the README's module table).
// The OpenGL ES 2.0 drawing backend and the EGL context for headless hosts; only the
// frontends and libpellowin.so link it, the game never sees GL.
// May use: render, actions, core and base; GLES 2.0 and EGL.
//
// GlesRenderer.h — the drawing backend on OpenGL ES 2.0, in whatever context is current.
//
// The library never makes a context: the host's (an Android GLSurfaceView), the
// desktop window's (SDL) or a headless EGL pbuffer (EglContext.h) must be current on
// the calling thread when the screen renderer is made and whenever it draws. It
// draws into the framebuffer bound when its frame begins, at the output size it is
// told (the host's surface), and leaves presenting to the host.
//
// Batches become one draw call each (one texture, one blend mode, one program).
// Drawing coordinates (design points, origin bottom-left) are mapped onto the output
// with the exact-fit factors; GL's origin is bottom-left too, so only read-back
// turns rows over (to top-down). Render targets (makeOffscreen) are framebuffer
// objects on the same device, read back with glReadPixels.
//
// A lost context: rebuildDeviceTextures() (which resetDrawingState() calls for the
// screen's renderer) forgets every GL id and builds the device again (GlesDevice.h).
#pragma once

#include <GLES2/gl2.h>

#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class GlesDevice;

class GlesRenderer : public RenderBackend {
public:
    // The screen: draws into the current context's framebuffer of width x height,
    // and is the renderer a lost surface rebuilds (setScreenRenderer).
    GlesRenderer(int width, int height);
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    bool isReady() const override;
    // Also the area the front end drops and cuts triangles against.
    void setDesignSize(Size design) override;
    Size designSize() const override { return design_; }
    // The host's surface is now width x height (the framebuffer is the host's).
    void setSurfaceSize(int width, int height) override;
    Size outputSize() const override;
    void setClearColor(Color4B color) override { clear_ = color; }

    std::vector<uint8_t> readPixels(int* width, int* height) override;
    void rebuildDeviceTextures() override;
    int deviceTextureCount() const override;
    std::unique_ptr<RenderBackend> makeOffscreen(int width, int height) override;

    // Whether an EGL context is current on this thread (a host's GLSurfaceView makes
    // one current before it reports its surface).
    static bool contextIsCurrent();

    // Waits until the device has drawn everything asked of it (benchmarks: GL queues
    // work, so a frame's cost is only known once it is finished).
    void finish();

    // How many times the device was rebuilt (a context loss each).
    int deviceRebuilds() const;

    // Render targets only, called by the device: make the framebuffer object (again,
    // after a loss), or let go of it (deleting it when `live`).
    void recreateTarget();
    void releaseTarget(bool live);

protected:
    void startFrame() override;
    void flushBatch(const Batch& batch) override;
    void finishFrame() override;

private:
    GlesRenderer(std::shared_ptr<GlesDevice> device, int width, int height);
    void bindOutput();
    void rememberBinding();
    void restoreBinding();

    std::shared_ptr<GlesDevice> device_;
    int width_ = 0, height_ = 0;
    Size design_{568, 320};
    Color4B clear_{0, 0, 0, 255};
    GLint hostFramebuffer_ = 0;       // the screen's: bound by the host at frame start
    GLuint framebuffer_ = 0;          // a target's own, with its colour texture
    GLuint colour_ = 0;
    bool offscreen_ = false;
    GLint previousFramebuffer_ = 0;   // a target's frame restores what it found
    GLint previousViewport_[4] = {0, 0, 0, 0};
};

}  // namespace engine
