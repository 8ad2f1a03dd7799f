// Texture.cpp — decoding pictures into straight-alpha RGBA kept in memory.
//
// Every decoded picture is RGBA32 (bytes R, G, B, A in memory order) so the
// renderers and the PNG writer see one layout only. The file is read whole; PNGs of
// the everyday layouts go through PngDecoder straight into that layout (a play
// scene decodes some 5 MB of pixels afresh at each build, so this is most of its
// cost). Everything PngDecoder declines — other formats, unusual or damaged PNGs —
// goes to SDL2_image and a conversion to RGBA32, which also gives the log line for
// files that cannot be read. Before either decoder sees the bytes, the picture is
// sized from its header (PictureHeader.h) and refused, with one log line, when it is
// of no sized format or beyond the bounds. Files come through engine/platform/AssetFiles.h.
#include "engine/render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "engine/platform/AssetFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/PngDecoder.h"

namespace engine {
namespace {

std::unordered_set<Texture*>& liveSet() {
    static std::unordered_set<Texture*> live;
    return live;
}

using Listener = std::pair<const void*, std::function<void(Texture*)>>;
std::vector<Listener>& listeners() {
    static std::vector<Listener> all;
    return all;
}

void ensureImageLoader() {
    static bool started = false;
    if (started) return;
    started = true;
    IMG_Init(IMG_INIT_PNG);
}

// Copies a decoded surface into tightly packed RGBA rows; false when SDL cannot
// convert it.
bool surfaceToRgba(SDL_Surface* decoded, int& width, int& height, std::vector<uint8_t>& out) {
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    out.resize(static_cast<size_t>(width) * height * 4);
    SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int row = 0; row < height; ++row)
        std::memcpy(out.data() + static_cast<size_t>(row) * width * 4, src + row * rgba->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

Ref<Texture> fromDecodedSurface(SDL_Surface* decoded, const std::string& name,
                                const char* what) {
    if (!decoded) {
        log("Texture: cannot read picture \"%s\" (%s): %s", name.c_str(), what, IMG_GetError());
        return Texture::fromPixels(0, 0, {}, name);
    }
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    bool converted = surfaceToRgba(decoded, width, height, rgba);
    SDL_FreeSurface(decoded);
    if (!converted) {
        log("Texture: cannot convert picture \"%s\" to RGBA: %s", name.c_str(), SDL_GetError());
        return Texture::fromPixels(0, 0, {}, name);
    }
    return Texture::fromPixels(width, height, std::move(rgba), name);
}

// No picture within the bounds needs a file much larger than its pixels.
constexpr size_t kMaxFileBytes = static_cast<size_t>(2 * PictureHeader::kMaxDecodedBytes);

// One log line and false when no decoder may be given the bytes; else `size` says
// which decoder may.
bool sizeAllowed(const std::vector<uint8_t>& bytes, const std::string& name, const char* what,
                 PictureHeader::Size& size) {
    if (!PictureHeader::read(bytes.data(), bytes.size(), size)) {
        log("Texture: cannot read picture \"%s\" (%s): not a PNG, JPEG, GIF or BMP file, "
            "or its header is cut short", name.c_str(), what);
        return false;
    }
    if (!PictureHeader::withinBounds(size.width, size.height)) {
        log("Texture: picture \"%s\" (%s) declares %u x %u pixels, beyond the bound of %u "
            "per side and %llu MiB; not decoded", name.c_str(), what, size.width, size.height,
            PictureHeader::kMaxSide,
            static_cast<unsigned long long>(PictureHeader::kMaxDecodedBytes >> 20));
        return false;
    }
    return true;
}

// The loader of exactly the format that was sized: SDL_image's own detection (even
// when given a type) would try every format whose mark it finds in the bytes.
SDL_Surface* loadAs(const char* format, SDL_RWops* stream) {
    SDL_Surface* decoded = nullptr;
    if (std::strcmp(format, "PNG") == 0) decoded = IMG_LoadPNG_RW(stream);
    else if (std::strcmp(format, "JPG") == 0) decoded = IMG_LoadJPG_RW(stream);
    else if (std::strcmp(format, "GIF") == 0) decoded = IMG_LoadGIF_RW(stream);
    else if (std::strcmp(format, "BMP") == 0) decoded = IMG_LoadBMP_RW(stream);
    SDL_RWclose(stream);
    return decoded;
}

// The fast path first; the general loader for whatever it declines.
Ref<Texture> decodeBytes(const std::vector<uint8_t>& bytes, const std::string& name,
                         const char* what) {
    PictureHeader::Size size;
    if (!sizeAllowed(bytes, name, what, size)) return Texture::fromPixels(0, 0, {}, name);
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    if (PngDecoder::decode(bytes.data(), bytes.size(), width, height, rgba))
        return Texture::fromPixels(width, height, std::move(rgba), name);
    ensureImageLoader();
    SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return fromDecodedSurface(loadAs(size.format, stream), name, what);
}

uint64_t gNewestSerial = 0;

}  // namespace

Texture::Texture() : serial_(++gNewestSerial) { liveSet().insert(this); }

uint64_t Texture::newestSerial() { return gNewestSerial; }

bool Texture::isOpaque() const {
    if (opaque_ < 0) {
        bool all = !empty();
        for (size_t i = 3; all && i < rgba_.size(); i += 4) all = rgba_[i] == 255;
        opaque_ = all ? 1 : 0;
    }
    return opaque_ == 1;
}

Texture::~Texture() {
    for (auto& [owner, listener] : listeners()) listener(this);
    liveSet().erase(this);
}

Ref<Texture> Texture::fromPixels(int width, int height, std::vector<uint8_t> rgba,
                                 const std::string& name) {
    Ref<Texture> texture(new Texture());
    texture->name_ = name;
    const size_t needed = static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4;
    if (width > 0 && height > 0 && rgba.size() >= needed) {
        rgba.resize(needed);
        texture->width_ = width;
        texture->height_ = height;
        texture->rgba_ = std::move(rgba);
    }
    return texture;
}

Ref<Texture> Texture::fromAsset(const std::string& name) {
    std::vector<uint8_t> bytes;
    const AssetRead read = readAsset(name, bytes, kMaxFileBytes);
    switch (read.status) {
        case AssetStatus::Read: return decodeBytes(bytes, name, read.where.c_str());
        case AssetStatus::Missing:
            if (Paths::instance().firstMiss(name))
                log("Texture: picture \"%s\" not found in the asset directories", name.c_str());
            break;
        case AssetStatus::Refused: break;  // logged where it was refused
        case AssetStatus::TooLarge:
            log("Texture: cannot read picture \"%s\" (%s): the file is larger than any picture "
                "the game reads",
                name.c_str(), read.where.c_str());
            break;
        case AssetStatus::Unreadable:
            log("Texture: cannot read picture \"%s\" (%s): %s", name.c_str(), read.where.c_str(),
                read.why.c_str());
            break;
    }
    return fromPixels(0, 0, {}, name);
}

Ref<Texture> Texture::fromEncoded(const std::vector<uint8_t>& bytes, const std::string& name) {
    if (bytes.empty()) {
        log("Texture: picture \"%s\" has no bytes", name.c_str());
        return fromPixels(0, 0, {}, name);
    }
    return decodeBytes(bytes, name, "embedded bytes");
}

std::vector<Texture*> Texture::liveTextures() {
    return {liveSet().begin(), liveSet().end()};
}

void Texture::addDestroyListener(const void* owner, std::function<void(Texture*)> listener) {
    listeners().emplace_back(owner, std::move(listener));
}

void Texture::removeDestroyListener(const void* owner) {
    auto& all = listeners();
    all.erase(std::remove_if(all.begin(), all.end(),
                             [owner](const Listener& l) { return l.first == owner; }),
              all.end());
}

}  // namespace engine
