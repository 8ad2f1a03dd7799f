// HeadlessSurface.cpp — choosing the backend and re-making the context.
#include "engine/render_gles/HeadlessSurface.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/render/SdlRenderer.h"
#include "engine/render/SurfaceCap.h"
#include "engine/render_gles/EglContext.h"
#include "engine/render_gles/GlesRenderer.h"

namespace engine {

namespace {

// The pbuffer need be no larger than what is drawn: the renderer draws at most the
// pixel budget (and what GL allows, which it checks itself).
SurfaceSize pbufferSize(int width, int height) {
    return capSurface(width, height, SurfaceLimits{});
}

}  // namespace

std::unique_ptr<HeadlessSurface> HeadlessSurface::create(Kind wanted, int width, int height) {
    std::unique_ptr<HeadlessSurface> made(new HeadlessSurface());
    if (wanted == Kind::Gles) {
        std::string why;
        const SurfaceSize pbuffer = pbufferSize(width, height);
        made->context_ = EglContext::create(pbuffer.width, pbuffer.height, &why);
        if (made->context_) {
            auto gles = std::make_unique<GlesRenderer>(width, height);
            if (gles->isReady()) {
                made->renderer_ = std::move(gles);
                made->kind_ = Kind::Gles;
                return made;
            }
            why = "the OpenGL ES renderer could not be set up";
        }
        made->context_.reset();
        log("Drawing: no OpenGL ES through EGL (%s); the software renderer draws instead",
            why.c_str());
    }
    made->renderer_ = std::make_unique<SdlRenderer>(width, height);
    if (!made->renderer_->isReady()) log("Drawing: no software renderer either; frames are not drawn");
    return made;
}

HeadlessSurface::~HeadlessSurface() {
    // The renderer lets go of its objects while their context is still current.
    renderer_.reset();
    context_.reset();
}

void HeadlessSurface::present() {
    if (context_) context_->present();
}

bool HeadlessSurface::recreate(int width, int height) {
    if (kind_ == Kind::Software) {
        renderer_->setSurfaceSize(width, height);
        return renderer_->isReady();
    }
    context_.reset();
    std::string why;
    const SurfaceSize pbuffer = pbufferSize(width, height);
    context_ = EglContext::create(pbuffer.width, pbuffer.height, &why);
    renderer_->setSurfaceSize(width, height);
    if (!context_) log("Drawing: the surface could not be made again: %s", why.c_str());
    return context_ != nullptr;
}

}  // namespace engine
