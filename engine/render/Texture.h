// Texture.h — a picture in memory, drawable by the renderer.
//
// The pixels (RGBA, straight alpha) stay in memory so the device-side copy can be
// rebuilt when the drawing surface is re-created. An empty texture (missing or
// corrupt file) has size 0 x 0 and draws nothing.
//
// Device copies belong to the renderers: each keeps its own, keyed by texture, and
// hears of a texture's end through the destroy listeners below so that no device
// copy outlives (or is mistaken for) the texture it was made from.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Texture : public RefCounted {
public:
    // Loads a PNG by asset name through the search path; a missing or corrupt file
    // logs one line and gives an empty texture (never null).
    static Ref<Texture> fromAsset(const std::string& name);
    // From straight-alpha RGBA pixels, rows top to bottom.
    static Ref<Texture> fromPixels(int width, int height, std::vector<uint8_t> rgba,
                                   const std::string& name = "");
    // From the bytes of an image file (PNG) held in memory; `name` is used in the
    // log line when the bytes cannot be decoded (then the texture is empty).
    static Ref<Texture> fromEncoded(const std::vector<uint8_t>& bytes, const std::string& name);
    ~Texture() override;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ == 0 || height_ == 0; }
    const std::string& name() const { return name_; }
    const std::vector<uint8_t>& pixels() const { return rgba_; }

    // Whether every texel's alpha is 255 (an empty picture is not): such a picture
    // drawn normally at full opacity covers what is behind it, so backends may skip
    // blending it. Scanned once, on first ask.
    bool isOpaque() const;

    // Textures are numbered in the order they are made (from 1), so a backend can
    // tell which ones are new since it last looked (newestSerial()).
    uint64_t serial() const { return serial_; }
    static uint64_t newestSerial();

    // Every live texture, for restoring device copies after a surface loss.
    static std::vector<Texture*> liveTextures();

    // Called with each texture just before it is freed; `owner` names the listener
    // for removal (a renderer passes itself).
    static void addDestroyListener(const void* owner, std::function<void(Texture*)> listener);
    static void removeDestroyListener(const void* owner);

private:
    Texture();
    int width_ = 0, height_ = 0;
    std::vector<uint8_t> rgba_;
    std::string name_;
    uint64_t serial_ = 0;
    mutable int8_t opaque_ = -1;  // -1: not scanned yet
};

}  // namespace engine
