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
// A lost context: contextLost() (which resetDrawingState() calls for the screen's
// renderer) forgets every GL id and builds the device again (GlesDevice.h).
//
// The output is at most what the context reports it can draw (GL_MAX_VIEWPORT_DIMS,
// GL_MAX_RENDERBUFFER_SIZE) and within the pixel budget (SurfaceCap.h): a larger
// surface is logged and drawn at the cap, into the lower left of the host's
// framebuffer; outputSize() and read-back give the cap.
#pragma once

#include <GLES2/gl2.h>

#include <memory>

#include "engine/render/RenderBackend.h"

namespace engine {

class GlesDevice;
struct GlesTarget;

class GlesRenderer : public RenderBackend {
public:
    // The screen: draws into the current context's framebuffer of width x height,
    // and is the renderer a lost surface rebuilds (RenderBackend::current()).
    GlesRenderer(int width, int height);
    ~GlesRenderer() override;
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    bool isReady() const override;
    // The host's surface is now width x height (the framebuffer is the host's).
    void setSurfaceSize(int width, int height) override;
    Size outputSize() const override;

    std::vector<uint8_t> readPixels(int* width, int* height) override;
    void contextLost() override;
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
    // How many copies of full-screen pictures were scaled to the output (GlesDevice.h).
    int scaledCopiesMade() const;
    // On by default; off draws backgrounds magnified every frame (to compare the two).
    void setBackgroundCopies(bool on);

protected:
    void startFrame() override;
    void flushBatch(const Batch& batch) override;
    void finishFrame() override;

private:
    GlesRenderer(std::shared_ptr<GlesDevice> device, GlesTarget* target);
    void useSurfaceSize(int width, int height);
    GLuint framebuffer() const;
    void bindOutput(bool forget = false);
    void rememberBinding();
    void restoreBinding();

    std::shared_ptr<GlesDevice> device_;
    int width_ = 0, height_ = 0;      // drawn pixels (the surface's, or its cap)
    GLint hostFramebuffer_ = 0;       // the screen's: bound by the host at frame start
    GlesTarget* target_ = nullptr;    // a render target's framebuffer (the device's)
    GLuint previousFramebuffer_ = 0;  // a target's frame restores what it found
    int previousWidth_ = 0, previousHeight_ = 0;
    bool hadPrevious_ = false;
};

}  // namespace engine
