// SdlRenderer.cpp — batches to SDL_RenderGeometryRaw, device textures, readback.
//
// Depends on SDL2 (renderer, surfaces) and the engine's Texture, PngWriter, Log and
// Trace. Colours and texture coordinates are read straight out of engine::Vertex
// through strides; only positions are converted (exact fit, y flipped).
#include "engine/render/SdlRenderer.h"
#include "engine/render/AlignedQuad.h"
#include "engine/render/TriangleSplit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

SdlRenderer* primaryRenderer = nullptr;

SDL_BlendMode sdlBlend(BlendMode mode) {
    return mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

bool isOpaque(const Texture& texture) {
    const std::vector<uint8_t>& rgba = texture.pixels();
    for (size_t i = 3; i < rgba.size(); i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

// `value` as a whole number when it is one (to a thousandth), else false.
bool whole(double value, int& out) {
    const double rounded = std::round(value);
    if (std::fabs(value - rounded) > 1e-3 || std::fabs(rounded) > 1e8) return false;
    out = static_cast<int>(rounded);
    return true;
}

// The quad's rectangles in output pixels and in texels, when both are whole.
bool copyRects(const AlignedQuad& q, float fx, float fy, float outHeight, int texW, int texH,
               SDL_Rect& src, SDL_Rect& dst) {
    int x0, x1, y0, y1, u0, u1, v0, v1;
    if (!whole(double(q.left) * fx, x0) || !whole(double(q.right) * fx, x1) ||
        !whole(outHeight - double(q.top) * fy, y0) || !whole(outHeight - double(q.bottom) * fy, y1) ||
        !whole(double(q.uLeft) * texW, u0) || !whole(double(q.uRight) * texW, u1) ||
        !whole(double(q.vTop) * texH, v0) || !whole(double(q.vBottom) * texH, v1))
        return false;
    if (x1 <= x0 || y1 <= y0 || u0 < 0 || v0 < 0 || u1 > texW || v1 > texH || u1 <= u0 || v1 <= v0)
        return false;
    src = {u0, v0, u1 - u0, v1 - v0};
    dst = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window) : window_(window) {
    setDesignSize(design_);
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) log("SdlRenderer: no renderer for the window: %s", SDL_GetError());
    noteRasteriser();
    if (!primaryRenderer) primaryRenderer = this;
    Texture::addDestroyListener(this, [this](Texture* t) { forget(t); });
}

SdlRenderer::SdlRenderer(int width, int height, Role role) : role_(role) {
    setDesignSize(design_);
    if (!createSoftware(width, height))
        log("SdlRenderer: no %d x %d drawing surface: %s", width, height, SDL_GetError());
    if (role_ == Role::Primary && !primaryRenderer) primaryRenderer = this;
    Texture::addDestroyListener(this, [this](Texture* t) { forget(t); });
}

SdlRenderer::~SdlRenderer() {
    Texture::removeDestroyListener(this);
    destroyRenderer();
    if (primaryRenderer == this) primaryRenderer = nullptr;
}

SdlRenderer* SdlRenderer::primary() { return primaryRenderer; }

void SdlRenderer::setDesignSize(Size design) {
    design_ = design;
    setVisibleArea(Rect(0, 0, design.width, design.height));
}

bool SdlRenderer::createSoftware(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return false;
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        SDL_FreeSurface(surface_);
        surface_ = nullptr;
        return false;
    }
    noteRasteriser();
    return true;
}

void SdlRenderer::noteRasteriser() {
    SDL_RendererInfo info{};
    softwareRaster_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 &&
                      (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderer::destroyDeviceTextures() {
    for (auto& [texture, handle] : device_) SDL_DestroyTexture(handle);
    device_.clear();
    opaque_.clear();
}

void SdlRenderer::destroyRenderer() {
    destroyDeviceTextures();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
}

void SdlRenderer::setSurfaceSize(int width, int height) {
    if (window_) {
        log("SdlRenderer: setSurfaceSize ignored in window mode (the window sets the size)");
        return;
    }
    destroyRenderer();
    if (!createSoftware(width, height))
        log("SdlRenderer: no %d x %d drawing surface: %s", width, height, SDL_GetError());
    rebuildDeviceTextures();
}

Size SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void SdlRenderer::rebuildDeviceTextures() {
    destroyDeviceTextures();
    if (!renderer_) return;
    for (Texture* texture : Texture::liveTextures()) deviceTexture(texture);
}

void SdlRenderer::forget(Texture* texture) {
    auto found = device_.find(texture);
    if (found == device_.end()) return;
    SDL_DestroyTexture(found->second);
    device_.erase(found);
    opaque_.erase(texture);
}

// SDL's software triangle filler maps a coordinate u onto texel u * (W - 1) of a
// W-wide texture, so the last column and row of a picture would never show and the
// others would shift. Its device copy therefore gets one more column and row
// (repeating the edge): with W = w + 1, u lands on texel u * w like on the
// accelerated renderers, and only u = 1 exactly reaches the extra texel.
std::vector<uint8_t> SdlRenderer::devicePixels(const Texture& texture, int& w, int& h) const {
    w = texture.width();
    h = texture.height();
    if (!softwareRaster_) return texture.pixels();
    const int pw = w + 1, ph = h + 1;
    std::vector<uint8_t> padded(static_cast<size_t>(pw) * ph * 4);
    const uint8_t* src = texture.pixels().data();
    for (int y = 0; y < ph; ++y) {
        const uint8_t* row = src + static_cast<size_t>(std::min(y, h - 1)) * w * 4;
        uint8_t* out = padded.data() + static_cast<size_t>(y) * pw * 4;
        std::memcpy(out, row, static_cast<size_t>(w) * 4);
        std::memcpy(out + static_cast<size_t>(w) * 4, row + static_cast<size_t>(w - 1) * 4, 4);
    }
    w = pw;
    h = ph;
    return padded;
}

SDL_Texture* SdlRenderer::deviceTexture(Texture* texture) {
    if (!renderer_ || texture->empty()) return nullptr;
    auto found = device_.find(texture);
    if (found != device_.end()) return found->second;
    int w = 0, h = 0;
    const std::vector<uint8_t> pixels = devicePixels(*texture, w, h);
    SDL_Texture* handle =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!handle) {
        log("SdlRenderer: no device copy of \"%s\" (%d x %d): %s", texture->name().c_str(),
            texture->width(), texture->height(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(handle, nullptr, pixels.data(), w * 4);
    device_.emplace(texture, handle);
    opaque_.emplace(texture, isOpaque(*texture));
    return handle;
}

void SdlRenderer::startFrame() {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear_.r, clear_.g, clear_.b, clear_.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::flushBatch(const Batch& batch) {
    if (!renderer_ || design_.width <= 0 || design_.height <= 0) return;
    SDL_Texture* handle = nullptr;
    if (batch.texture) {
        handle = deviceTexture(batch.texture);
        if (!handle) return;   // an empty picture draws nothing, not a white box
        SDL_SetTextureBlendMode(handle, sdlBlend(batch.blend));
    }
    SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(batch.blend));
    if (softwareRaster_ && fastCopies_ && handle)
        drawWithCopies(batch, handle);
    else
        drawTriangles(batch, handle);
}

// Copies what it can; the triangles between copies keep their order around them.
void SdlRenderer::drawWithCopies(const Batch& batch, SDL_Texture* handle) {
    runScratch_.texture = batch.texture;
    runScratch_.blend = batch.blend;
    runScratch_.vertices.clear();
    runScratch_.indices.clear();
    auto flushRun = [&] {
        if (runScratch_.indices.empty()) return;
        drawTriangles(runScratch_, handle);
        runScratch_.vertices.clear();
        runScratch_.indices.clear();
    };
    size_t at = 0;
    bool copied = false;
    while (at + 2 < batch.indices.size()) {
        AlignedQuad quad;
        SDL_Rect src, dst;
        if (alignedQuadAt(batch, at, quad) && copyRectsOf(quad, *batch.texture, src, dst)) {
            flushRun();   // what came before the quad is drawn before it
            copy(handle, batch, quad, src, dst);
            copied = true;
            at += 6;
            continue;
        }
        const int base = static_cast<int>(runScratch_.vertices.size());
        for (int k = 0; k < 3; ++k) runScratch_.vertices.push_back(batch.vertices[batch.indices[at + k]]);
        runScratch_.indices.insert(runScratch_.indices.end(), {base, base + 1, base + 2});
        at += 3;
    }
    if (!copied) {
        drawTriangles(batch, handle);   // nothing copied: the batch as it came
        return;
    }
    flushRun();
}

bool SdlRenderer::copyRectsOf(const AlignedQuad& quad, const Texture& texture, SDL_Rect& src,
                              SDL_Rect& dst) const {
    const Size out = outputSize();
    return copyRects(quad, out.width / design_.width, out.height / design_.height, out.height,
                     texture.width(), texture.height(), src, dst);
}

// The vertex colour becomes the texture's colour and alpha modulation for the copy.
// An opaque picture drawn opaque over anything gives its own pixels: blending it is
// a plain copy, which the blitter does far faster.
void SdlRenderer::copy(SDL_Texture* handle, const Batch& batch, const AlignedQuad& quad,
                       const SDL_Rect& src, const SDL_Rect& dst) {
    const bool plain = batch.blend == BlendMode::Normal && quad.tint.a == 255 && opaque_[batch.texture];
    if (plain) SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(handle, quad.tint.r, quad.tint.g, quad.tint.b);
    SDL_SetTextureAlphaMod(handle, quad.tint.a);
    const int flip = (quad.mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (quad.mirrorY ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0)
        SDL_RenderCopy(renderer_, handle, &src, &dst);
    else
        SDL_RenderCopyEx(renderer_, handle, &src, &dst, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureColorMod(handle, 255, 255, 255);
    SDL_SetTextureAlphaMod(handle, 255);
    if (plain) SDL_SetTextureBlendMode(handle, sdlBlend(batch.blend));
}

void SdlRenderer::drawTriangles(const Batch& whole, SDL_Texture* handle) {
    const Size out = outputSize();
    const float fx = out.width / design_.width;
    const float fy = out.height / design_.height;
    // Only the software filler needs it (see TriangleSplit.h).
    const Batch& batch = window_ ? whole : splitLargeTriangles(whole, splitScratch_, fx, fy, 256.0f);
    scratchXY_.resize(batch.vertices.size() * 2);
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
        scratchXY_[2 * i] = batch.vertices[i].x * fx;
        scratchXY_[2 * i + 1] = out.height - batch.vertices[i].y * fy;
    }
    const Vertex* first = batch.vertices.data();
    SDL_RenderGeometryRaw(renderer_, handle, scratchXY_.data(), 2 * sizeof(float),
                          reinterpret_cast<const SDL_Color*>(&first->r), sizeof(Vertex),
                          &first->u, sizeof(Vertex), static_cast<int>(batch.vertices.size()),
                          batch.indices.data(), static_cast<int>(batch.indices.size()),
                          sizeof(int));
}

void SdlRenderer::finishFrame() {
    if (renderer_ && window_) SDL_RenderPresent(renderer_);
}

std::vector<uint8_t> SdlRenderer::readPixels(int* width, int* height) {
    flush();
    const Size out = outputSize();
    const int w = static_cast<int>(out.width), h = static_cast<int>(out.height);
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    if (!renderer_ || w <= 0 || h <= 0 ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) != 0) {
        log("SdlRenderer: cannot read the frame back: %s", SDL_GetError());
        rgba.clear();
    }
    if (width) *width = rgba.empty() ? 0 : w;
    if (height) *height = rgba.empty() ? 0 : h;
    return rgba;
}

bool SdlRenderer::saveFrame(const std::string& path, bool withAlpha) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = readPixels(&w, &h);
    if (!PngWriter::write(path, w, h, rgba, withAlpha)) return false;
    Trace::instance().emit("file", TraceFields{{"path", path}});
    return true;
}

}  // namespace engine
