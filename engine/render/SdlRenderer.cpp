// SdlRenderer.cpp — batches to SDL_RenderGeometryRaw, device textures, readback.
//
// Depends on SDL2 (renderer, surfaces) and the engine's Texture and Log. Colours and texture
// coordinates are read straight out of engine::Vertex through strides; only positions are converted
// (exact fit, y flipped).
#include "engine/render/SdlRenderer.h"
#include "engine/render/AlignedQuad.h"
#include "engine/render/SurfaceCap.h"
#include "engine/render/TriangleSplit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

SDL_BlendMode sdlBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Normal: return SDL_BLENDMODE_BLEND;
        case BlendMode::Additive: return SDL_BLENDMODE_ADD;
        case BlendMode::Multiply: return SDL_BLENDMODE_MUL;   // src·dst + dst·(1 − src alpha)
        case BlendMode::Screen:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        case BlendMode::PremultipliedNormal:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                              SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                              SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        case BlendMode::PremultipliedAdditive:
            return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD,
                                              SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE, SDL_BLENDOPERATION_ADD);
    }
    return SDL_BLENDMODE_BLEND;
}

// The nearest straight-alpha mode, for renderers without custom blending (SDL's
// software one): premultiplied batches are drawn from straightened copies of their
// pictures and colours, which gives the same result; screen becomes additive.
BlendMode straightFallback(BlendMode mode) {
    switch (mode) {
        case BlendMode::PremultipliedNormal: return BlendMode::Normal;
        case BlendMode::PremultipliedAdditive:
        case BlendMode::Screen: return BlendMode::Additive;
        default: return mode;
    }
}

uint8_t unpremultiply(uint8_t channel, uint8_t alpha) {
    if (alpha == 0) return 0;
    return static_cast<uint8_t>(std::min(255, (channel * 255 + alpha / 2) / alpha));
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
    if (window_) {
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer_) log("SdlRenderer: no renderer for the window: %s", SDL_GetError());
    noteRasteriser();
    registerAsScreen(true);
    Texture::addDestroyListener(this, [this](Texture* t) { forget(t); });
}

SdlRenderer::SdlRenderer(int width, int height, Role role) {
    if (!createCapped(width, height))
        log("SdlRenderer: no %d x %d drawing surface: %s", width, height, SDL_GetError());
    if (role == Role::Primary) registerAsScreen(true);
    Texture::addDestroyListener(this, [this](Texture* t) { forget(t); });
}

SdlRenderer::~SdlRenderer() {
    Texture::removeDestroyListener(this);
    destroyRenderer();
}

// A software surface has no device limits of its own, only the pixel budget.
bool SdlRenderer::createCapped(int width, int height) {
    const SurfaceSize size = capSurfaceLogged("SdlRenderer", width, height, SurfaceLimits{});
    return createSoftware(size.width, size.height);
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
    for (auto& [texture, handle] : straightened_) SDL_DestroyTexture(handle);
    straightened_.clear();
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
    if (!createCapped(width, height))
        log("SdlRenderer: no %d x %d drawing surface: %s", width, height, SDL_GetError());
    contextLost();
}

Size SdlRenderer::outputSize() const {
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void SdlRenderer::contextLost() {
    destroyDeviceTextures();
    if (!renderer_) return;
    for (Texture* texture : Texture::liveTextures()) deviceTexture(texture);
}

void SdlRenderer::forget(Texture* texture) {
    for (auto* copies : {&device_, &straightened_}) {
        auto found = copies->find(texture);
        if (found == copies->end()) continue;
        SDL_DestroyTexture(found->second);
        copies->erase(found);
    }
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

SDL_Texture* SdlRenderer::deviceTexture(Texture* texture, bool straighten) {
    if (!renderer_ || texture->empty()) return nullptr;
    auto& copies = straighten ? straightened_ : device_;
    auto found = copies.find(texture);
    if (found != copies.end()) return found->second;
    int w = 0, h = 0;
    std::vector<uint8_t> pixels = devicePixels(*texture, w, h);
    if (straighten)
        for (size_t i = 0; i + 3 < pixels.size(); i += 4)
            for (int c = 0; c < 3; ++c) pixels[i + size_t(c)] = unpremultiply(pixels[i + size_t(c)], pixels[i + 3]);
    SDL_Texture* handle =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!handle) {
        log("SdlRenderer: no device copy of \"%s\" (%d x %d): %s", texture->name().c_str(),
            texture->width(), texture->height(), SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(handle, nullptr, pixels.data(), w * 4);
    copies.emplace(texture, handle);
    return handle;
}

void SdlRenderer::startFrame() {
    if (!renderer_) return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clearColor().r, clearColor().g, clearColor().b,
                           clearColor().a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::flushBatch(const Batch& batch) {
    if (!renderer_ || designSize().width <= 0 || designSize().height <= 0) return;
    BlendMode blend = batch.blend;
    SDL_Texture* handle = nullptr;
    if (batch.texture) {
        handle = deviceTexture(batch.texture);
        if (!handle) return;   // an empty picture draws nothing, not a white box
        if (SDL_SetTextureBlendMode(handle, sdlBlend(blend)) != 0) {
            blend = straightFallback(blend);
            if (isPremultiplied(batch.blend)) handle = deviceTexture(batch.texture, true);
            if (!handle) return;
            SDL_SetTextureBlendMode(handle, sdlBlend(blend));
        }
    }
    if (SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend)) != 0) {
        blend = straightFallback(blend);
        SDL_SetRenderDrawBlendMode(renderer_, sdlBlend(blend));
    }
    if (blend != batch.blend && !warnedBlend_) {
        warnedBlend_ = true;
        if (batch.blend == BlendMode::Screen)
            log("SdlRenderer: this renderer has no screen blend; drawing it additive");
    }
    // Straightened pictures need straight colours too.
    const bool straighten = isPremultiplied(batch.blend) && !isPremultiplied(blend);
    const bool copyable = blend == BlendMode::Normal || blend == BlendMode::Additive;
    if (softwareRaster_ && fastCopies_ && handle && !straighten && copyable)
        drawWithCopies(batch, handle, blend);
    else
        rasterise(batch, handle, straighten);
}

// Copies what it can; the triangles between copies keep their order around them.
void SdlRenderer::drawWithCopies(const Batch& batch, SDL_Texture* handle, BlendMode blend) {
    runScratch_.texture = batch.texture;
    runScratch_.blend = batch.blend;
    runScratch_.vertices.clear();
    runScratch_.indices.clear();
    auto flushRun = [&] {
        if (runScratch_.indices.empty()) return;
        rasterise(runScratch_, handle, false);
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
            copy(handle, batch.texture, blend, quad, src, dst);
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
        rasterise(batch, handle, false);  // nothing copied: the batch as it came
        return;
    }
    flushRun();
}

bool SdlRenderer::copyRectsOf(const AlignedQuad& quad, const Texture& texture, SDL_Rect& src,
                              SDL_Rect& dst) const {
    const Size out = outputSize();
    return copyRects(quad, out.width / designSize().width, out.height / designSize().height,
                     out.height, texture.width(), texture.height(), src, dst);
}

// The vertex colour becomes the texture's colour and alpha modulation for the copy.
// An opaque picture drawn opaque over anything gives its own pixels: blending it is
// a plain copy, which the blitter does far faster.
void SdlRenderer::copy(SDL_Texture* handle, const Texture* texture, BlendMode blend,
                       const AlignedQuad& quad, const SDL_Rect& src, const SDL_Rect& dst) {
    const bool plain = blend == BlendMode::Normal && quad.tint.a == 255 && texture->isOpaque();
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
    if (plain) SDL_SetTextureBlendMode(handle, sdlBlend(blend));
}

void SdlRenderer::rasterise(const Batch& whole, SDL_Texture* handle, bool straighten) {
    const Size out = outputSize();
    const float fx = out.width / designSize().width;
    const float fy = out.height / designSize().height;
    // Only the software filler needs it (see TriangleSplit.h).
    const Batch& batch = window_ ? whole : splitLargeTriangles(whole, splitScratch_, fx, fy, 256.0f);
    scratchXY_.resize(batch.vertices.size() * 2);
    for (size_t i = 0; i < batch.vertices.size(); ++i) {
        scratchXY_[2 * i] = batch.vertices[i].x * fx;
        scratchXY_[2 * i + 1] = out.height - batch.vertices[i].y * fy;
    }
    const Vertex* first = batch.vertices.data();
    const SDL_Color* colors = reinterpret_cast<const SDL_Color*>(&first->r);
    int colorStride = sizeof(Vertex);
    if (straighten) {
        scratchColors_.resize(batch.vertices.size());
        for (size_t i = 0; i < batch.vertices.size(); ++i) {
            const Vertex& v = batch.vertices[i];
            scratchColors_[i] = {unpremultiply(v.r, v.a), unpremultiply(v.g, v.a), unpremultiply(v.b, v.a), v.a};
        }
        colors = reinterpret_cast<const SDL_Color*>(scratchColors_.data());
        colorStride = 4;
    }
    // SDL refuses a whole batch with any texture coordinate outside 0..1; mesh
    // vertices in a trimmed picture's cut-away margin lie there (off the packed
    // rectangle), so those are clamped onto the page edge instead.
    const float* uvs = &first->u;
    int uvStride = sizeof(Vertex);
    const auto outside = [](const Vertex& v) { return v.u < 0 || v.u > 1 || v.v < 0 || v.v > 1; };
    if (handle && std::any_of(batch.vertices.begin(), batch.vertices.end(), outside)) {
        scratchUV_.resize(batch.vertices.size() * 2);
        for (size_t i = 0; i < batch.vertices.size(); ++i) {
            scratchUV_[2 * i] = std::clamp(batch.vertices[i].u, 0.0f, 1.0f);
            scratchUV_[2 * i + 1] = std::clamp(batch.vertices[i].v, 0.0f, 1.0f);
        }
        uvs = scratchUV_.data();
        uvStride = 2 * sizeof(float);
    }
    SDL_RenderGeometryRaw(renderer_, handle, scratchXY_.data(), 2 * sizeof(float),
                          colors, colorStride,
                          uvs, uvStride, static_cast<int>(batch.vertices.size()),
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

}  // namespace engine
