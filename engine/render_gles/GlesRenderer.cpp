// GlesRenderer.cpp — frames, render targets and read-back on the shared device.
#include "engine/render_gles/GlesRenderer.h"

#include <EGL/egl.h>

#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render_gles/GlesDevice.h"

namespace engine {
namespace {

// GL's rows run bottom to top; pictures and PNG files top to bottom.
void turnRowsOver(std::vector<uint8_t>& rgba, int width, int height) {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // The indices meet in the middle, so an odd height leaves its centre row in place: with 5
    // rows, 0 swaps with 4, 1 with 3, and 2 stays. A height of 0 or 1 swaps nothing.
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba.data() + row * static_cast<size_t>(top);
        uint8_t* b = rgba.data() + row * static_cast<size_t>(bottom);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace

// A GL context must already be current, because the device builds its objects in it. The device
// comes first, since useSurfaceSize() asks it for its limits.
GlesRenderer::GlesRenderer(int width, int height) : device_(std::make_shared<GlesDevice>()) {
    useSurfaceSize(width, height);
    registerAsScreen(false);
}

// `target` must not be null and must come from this same device. Sharing ownership keeps the
// device alive until the destructor has handed the target back to it.
GlesRenderer::GlesRenderer(std::shared_ptr<GlesDevice> device, GlesTarget* target)
    : device_(std::move(device)), width_(target->width), height_(target->height), target_(target) {
    becomeOffscreen(width_, height_);
}

GlesRenderer::~GlesRenderer() {
    if (target_) device_->dropTarget(target_);
}

bool GlesRenderer::isReady() const {
    // A target whose framebuffer is 0 counts as not ready; otherwise its drawing would be bound to
    // framebuffer 0, which is not its own.
    return device_->ready() && width_ > 0 && height_ > 0 && (!target_ || target_->framebuffer != 0);
}

void GlesRenderer::setSurfaceSize(int width, int height) {
    if (target_) {
        log("GlesRenderer: a render target keeps its size");
        return;
    }
    useSurfaceSize(width, height);
}

void GlesRenderer::useSurfaceSize(int width, int height) {
    // The limits are consulted only once the device is ready. Without it the size is kept as
    // asked, and isReady() stays false whatever the size.
    const SurfaceSize drawn =
        device_->ready() ? capSurfaceLogged("GlesRenderer", width, height, device_->limits())
                         : SurfaceSize{width, height};
    width_ = drawn.width;
    height_ = drawn.height;
}

Size GlesRenderer::outputSize() const {
    return Size(static_cast<float>(width_), static_cast<float>(height_));
}

int GlesRenderer::deviceTextureCount() const { return device_->textureCount(); }
bool GlesRenderer::contextIsCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

void GlesRenderer::finish() {
    // The order matters: batches still held back must reach the device's queue before submit()
    // sends it to GL, and glFinish() waits only for commands already issued.
    flush();
    if (!isReady()) return;
    device_->submit();
    glFinish();
}

int GlesRenderer::deviceRebuilds() const { return device_->rebuilds(); }
int GlesRenderer::scaledCopiesMade() const { return device_->scaledCopiesMade(); }
void GlesRenderer::setBackgroundCopies(bool on) { device_->setBackgroundCopies(on); }

void GlesRenderer::contextLost() { device_->rebuild(); }

std::unique_ptr<RenderBackend> GlesRenderer::makeOffscreen(int width, int height) {
    if (!device_->ready() || width <= 0 || height <= 0) return nullptr;
    GlesTarget* target = device_->makeTarget(width, height);
    if (!target) return nullptr;
    return std::unique_ptr<RenderBackend>(new GlesRenderer(device_, target));
}

GLuint GlesRenderer::framebuffer() const {
    // The id is looked up through the target at each call, because a rebuild after a lost context
    // re-creates the framebuffer and may give it another id.
    return target_ ? target_->framebuffer : static_cast<GLuint>(hostFramebuffer_);
}

// A target's frame may begin inside the screen's: it puts back what it found.
void GlesRenderer::rememberBinding() {
    hadPrevious_ = device_->framebufferKnown();
    if (!hadPrevious_) return;
    previousFramebuffer_ = device_->boundFramebuffer();
    device_->boundViewport(previousWidth_, previousHeight_);
}

void GlesRenderer::restoreBinding() {
    if (hadPrevious_) {
        // No submit() is needed here, as switching framebuffers first draws what is queued for the
        // target.
        device_->bindFramebuffer(previousFramebuffer_, previousWidth_, previousHeight_);
    } else {
        // Nothing was known to be bound: draw what is queued for us, leave ours bound.
        device_->submit();
    }
}

void GlesRenderer::bindOutput(bool forget) {
    device_->bindFramebuffer(framebuffer(), width_, height_, forget);
}

void GlesRenderer::startFrame() {
    if (!isReady()) return;
    if (target_) {
        rememberBinding();
        bindOutput();
    } else {
        // The host binds the screen's framebuffer (and may have set the viewport).
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &hostFramebuffer_);
        device_->uploadNewTextures();
        bindOutput(true);
    }
    const Color4B clear = clearColor();
    // Colour bytes become GL's 0 to 1 range, so 51 turns into 0.2.
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    device_->cleared(clear);
}

void GlesRenderer::flushBatch(const Batch& batch) {
    if (!isReady()) return;
    // Another renderer on the same device may have bound its own output since the last batch. When
    // nothing changed, the cache makes this cheap.
    bindOutput();
    device_->draw(batch, GlesOutput{width_, height_, designSize()});
}

void GlesRenderer::finishFrame() {
    if (!isReady()) return;
    if (target_)
        restoreBinding();
    else
        device_->submit();
}

std::vector<uint8_t> GlesRenderer::readPixels(int* width, int* height) {
    flush();
    std::vector<uint8_t> rgba;
    if (isReady()) {
        if (target_) rememberBinding();
        bindOutput();
        // Queued draws must be issued first, or the read would miss them.
        device_->submit();
        rgba.resize(static_cast<size_t>(width_) * height_ * 4);
        while (glGetError() != GL_NO_ERROR) {}   // only this read's own errors count
        // Rows are whole multiples of 4 bytes, so GL's default pack alignment adds no padding and
        // the buffer size fits exactly.
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        if (target_) restoreBinding();
        if (glGetError() != GL_NO_ERROR) rgba.clear();
    }
    if (rgba.empty())
        log("GlesRenderer: cannot read the frame back");
    else
        turnRowsOver(rgba, width_, height_);
    // Either pointer may be null. On failure the sizes are 0 and the returned vector is empty.
    if (width) *width = rgba.empty() ? 0 : width_;
    if (height) *height = rgba.empty() ? 0 : height_;
    return rgba;
}

}  // namespace engine
