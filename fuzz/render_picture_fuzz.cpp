// render_picture_fuzz.cpp — libFuzzer target for every way a picture's bytes are
// decoded (Texture::fromEncoded: the size bound, the PNG fast path, the general
// loader behind it): any bytes give an empty texture or one within the bounds whose
// pixels match its size, and never an allocation the header alone asked for.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // SDL keeps a per-thread error buffer made at its first error: made here, before
    // any input runs, so the leak check does not take it for the input's.
    static const bool ready = (engine::setLogToStderr(false), SDL_SetError("ready"), true);
    (void)ready;
    const std::vector<uint8_t> bytes(data, data + size);
    engine::Ref<engine::Texture> texture = engine::Texture::fromEncoded(bytes, "fuzz");
    if (!texture) std::abort();
    if (texture->empty()) return 0;
    const auto width = static_cast<uint32_t>(texture->width());
    const auto height = static_cast<uint32_t>(texture->height());
    if (!engine::PictureHeader::withinBounds(width, height) ||
        texture->pixels().size() != static_cast<size_t>(width) * height * 4)
        std::abort();
    return 0;
}
