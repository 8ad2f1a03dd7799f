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
    for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = rgba.data() + row * static_cast<size_t>(top);
        uint8_t* b = rgba.data() + row * static_cast<size_t>(bottom);
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace

GlesRenderer::GlesRenderer(int width, int height)
    : device_(std::make_shared<GlesDevice>()), width_(width), height_(height) {
    setDesignSize(design_);
    setScreenRenderer(this);
}

GlesRenderer::GlesRenderer(std::shared_ptr<GlesDevice> device, int width, int height)
    : device_(std::move(device)), width_(width), height_(height), offscreen_(true) {
    setDesignSize(Size(static_cast<float>(width), static_cast<float>(height)));
    clear_ = Color4B{0, 0, 0, 0};
    device_->addTarget(this);
    recreateTarget();
}

GlesRenderer::~GlesRenderer() {
    if (screenRenderer() == this) setScreenRenderer(nullptr);
    if (offscreen_) {
        device_->removeTarget(this);
        releaseTarget(device_->objectsLiveHere());
    }
}

void GlesRenderer::setDesignSize(Size design) {
    design_ = design;
    setVisibleArea(Rect(0, 0, design.width, design.height));
}

bool GlesRenderer::isReady() const {
    return device_->ready() && width_ > 0 && height_ > 0 && (!offscreen_ || framebuffer_ != 0);
}

void GlesRenderer::setSurfaceSize(int width, int height) {
    if (offscreen_) {
        log("GlesRenderer: a render target keeps its size");
        return;
    }
    width_ = width;
    height_ = height;
    device_->boundTarget = nullptr;   // the viewport follows at the next bind
}

Size GlesRenderer::outputSize() const {
    return Size(static_cast<float>(width_), static_cast<float>(height_));
}

int GlesRenderer::deviceTextureCount() const { return device_->textureCount(); }
bool GlesRenderer::contextIsCurrent() { return eglGetCurrentContext() != EGL_NO_CONTEXT; }

void GlesRenderer::finish() {
    flush();
    if (isReady()) glFinish();
}

int GlesRenderer::deviceRebuilds() const { return device_->rebuilds(); }

void GlesRenderer::rebuildDeviceTextures() { device_->rebuild(); }

std::unique_ptr<RenderBackend> GlesRenderer::makeOffscreen(int width, int height) {
    if (!device_->ready() || width <= 0 || height <= 0) return nullptr;
    std::unique_ptr<GlesRenderer> target(new GlesRenderer(device_, width, height));
    if (!target->isReady()) return nullptr;
    return target;
}

void GlesRenderer::recreateTarget() {
    if (!offscreen_ || !device_->ready()) return;
    rememberBinding();
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    restoreBinding();
    device_->restoreDefaults();   // the texture binding changed under the device's cache
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        log("GlesRenderer: no %d x %d render target (framebuffer status 0x%x)", width_, height_,
            status);
        releaseTarget(true);
    }
}

void GlesRenderer::releaseTarget(bool live) {
    if (live && framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (live && colour_) glDeleteTextures(1, &colour_);
    framebuffer_ = 0;
    colour_ = 0;
}

void GlesRenderer::rememberBinding() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
}

void GlesRenderer::restoreBinding() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2],
               previousViewport_[3]);
    device_->boundTarget = nullptr;
}

void GlesRenderer::bindOutput() {
    if (device_->boundTarget == this) return;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(offscreen_ ? framebuffer_ : hostFramebuffer_));
    glViewport(0, 0, width_, height_);
    device_->boundTarget = this;
}

void GlesRenderer::startFrame() {
    if (!isReady()) return;
    if (offscreen_)
        rememberBinding();
    else
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &hostFramebuffer_);
    device_->restoreDefaults();
    bindOutput();
    glClearColor(clear_.r / 255.0f, clear_.g / 255.0f, clear_.b / 255.0f, clear_.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void GlesRenderer::flushBatch(const Batch& batch) {
    if (!isReady() || design_.width <= 0 || design_.height <= 0) return;
    bindOutput();
    device_->draw(batch, 2.0f / design_.width, 2.0f / design_.height);
}

void GlesRenderer::finishFrame() {
    if (offscreen_ && isReady()) restoreBinding();
}

std::vector<uint8_t> GlesRenderer::readPixels(int* width, int* height) {
    flush();
    std::vector<uint8_t> rgba;
    if (isReady()) {
        if (offscreen_) rememberBinding();
        bindOutput();
        rgba.resize(static_cast<size_t>(width_) * height_ * 4);
        while (glGetError() != GL_NO_ERROR) {}   // only this read's own errors count
        glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        if (offscreen_) restoreBinding();
        if (glGetError() != GL_NO_ERROR) rgba.clear();
    }
    if (rgba.empty())
        log("GlesRenderer: cannot read the frame back");
    else
        turnRowsOver(rgba, width_, height_);
    if (width) *width = rgba.empty() ? 0 : width_;
    if (height) *height = rgba.empty() ? 0 : height_;
    return rgba;
}

}  // namespace engine
