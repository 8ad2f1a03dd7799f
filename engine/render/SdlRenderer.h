// SdlRenderer.h — the drawing backend on SDL2's renderer (SDL_RenderGeometry).
//
// Two modes:
//   - window: the window's accelerated renderer (software when none is offered);
//     the output size follows the window, so a resize changes the factors;
//   - surface: a software renderer on an RGBA surface of W x H pixels, for headless
//     runs, tests and render targets; setSurfaceSize re-creates it.
// Drawing coordinates (design points, origin bottom-left) are mapped onto the
// output with the exact-fit factors (output w / design w, output h / design h) and
// y flipped. Blending: Normal = straight alpha, Additive = source × alpha added,
// Multiply and the premultiplied modes as their GL pairs; a renderer that cannot
// blend a pair (the software one) draws premultiplied batches from straightened
// copies (the same picture) and screen as additive (logged once).
//
// On a software output, sprites that are neither turned nor sheared (AlignedQuad.h)
// and land on whole pixels from whole texels are copied with SDL's blitter instead of
// being rasterised as triangles (normal and additive blends): each pixel then shows
// the texel under its centre, several times faster for large pictures. Everything
// else goes through SDL_RenderGeometry.
//
// Device textures are made lazily from Texture::pixels() on first use and kept per
// texture; contextLost() drops them all and re-creates one for every live texture.
// A renderer made for the screen (a window, or a surface in the Primary role)
// becomes RenderBackend::current() unless a screen backend is registered already.
// A surface is made at most as large as the pixel budget allows (SurfaceCap.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/RenderBackend.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

struct AlignedQuad;

class SdlRenderer : public RenderBackend {
public:
    enum class Role { Primary, Offscreen };

    explicit SdlRenderer(SDL_Window* window);
    SdlRenderer(int width, int height, Role role = Role::Primary);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // False when SDL could not create the renderer; drawing then does nothing.
    bool isReady() const override { return renderer_ != nullptr; }

    // Surface mode: re-creates the surface and renderer at the new size and rebuilds
    // every live texture's device copy. Ignored (logged) in window mode.
    void setSurfaceSize(int width, int height) override;
    // Pixels of the drawing output (window or surface), now.
    Size outputSize() const override;

    // The current frame's pixels: RGBA rows top to bottom. Empty on failure. In
    // window mode read before endFrame() (presenting leaves the back buffer undefined).
    std::vector<uint8_t> readPixels(int* width, int* height) override;
    // On by default; off draws every quad as triangles (to compare the two).
    void setFastCopies(bool on) { fastCopies_ = on; }

    // Drops every device texture and rebuilds one for every live texture.
    void contextLost() override;
    int deviceTextureCount() const override { return static_cast<int>(device_.size()); }

    // A software surface of its own: render targets were always one.
    std::unique_ptr<RenderBackend> makeOffscreen(int width, int height) override {
        return offscreen(width, height);
    }
    static std::unique_ptr<RenderBackend> offscreen(int width, int height) {
        auto target = std::make_unique<SdlRenderer>(width, height, Role::Offscreen);
        if (!target->isReady()) return nullptr;
        target->becomeOffscreen(width, height);
        return target;
    }

protected:
    void startFrame() override;
    void flushBatch(const Batch& batch) override;
    void finishFrame() override;

private:
    bool createCapped(int width, int height);
    bool createSoftware(int width, int height);
    void noteRasteriser();
    std::vector<uint8_t> devicePixels(const Texture& texture, int& w, int& h) const;
    void destroyDeviceTextures();
    void destroyRenderer();
    // `straighten`: the copy with colours divided by alpha, for premultiplied pictures
    // on renderers without the premultiplied blend.
    SDL_Texture* deviceTexture(Texture* texture, bool straighten = false);
    void forget(Texture* texture);
    void rasterise(const Batch& batch, SDL_Texture* handle, bool straighten);
    void drawWithCopies(const Batch& batch, SDL_Texture* handle, BlendMode blend);
    bool copyRectsOf(const AlignedQuad& quad, const Texture& texture, SDL_Rect& src,
                     SDL_Rect& dst) const;
    void copy(SDL_Texture* handle, const Texture* texture, BlendMode blend, const AlignedQuad& quad,
              const SDL_Rect& src, const SDL_Rect& dst);

    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unordered_map<const Texture*, SDL_Texture*> device_;
    std::unordered_map<const Texture*, SDL_Texture*> straightened_;
    std::vector<float> scratchXY_;   // batch positions mapped to output pixels
    std::vector<float> scratchUV_;   // texture coordinates clamped onto the page
    Batch splitScratch_;             // large triangles cut for the software filler
    Batch runScratch_;               // triangles between two copied quads
    struct Rgba8 {
        uint8_t r, g, b, a;
    };
    std::vector<Rgba8> scratchColors_;   // straightened batch colours
    bool warnedBlend_ = false;
    bool softwareRaster_ = false;
    bool fastCopies_ = true;
};

}  // namespace engine
