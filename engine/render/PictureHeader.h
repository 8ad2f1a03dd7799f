// PictureHeader.h — how large a picture says it is, read before anything decodes it.
//
// A file of a few dozen bytes may declare 60000 x 60000 pixels, and a decoder
// allocates what the header declares before it reads a pixel. So every picture is
// sized from its header first, and refused unless it is one of the formats sized
// here and within the bounds below; the general loader is then called for exactly
// that format. Formats: PNG (IHDR), JPEG (the frame header), GIF (the screen and
// every image, the file well formed to its trailer), BMP (the info header). A PNG
// must also hold every chunk whole up to IEND: on a file cut short inside a chunk
// the general loader reads on past the end and never returns.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

class PictureHeader {
public:
    // Bounds on any picture the game decodes: per side, and on its RGBA pixels.
    // The largest picture of the pack is 1024 x 768.
    static constexpr uint32_t kMaxSide = 8192;
    static constexpr uint64_t kMaxDecodedBytes = 64ull << 20;

    struct Size {
        uint32_t width = 0, height = 0;
        const char* format = "";   // the loader's type name: PNG, JPG, GIF or BMP
    };

    // True with the declared size when the bytes start like a picture of a sized
    // format; false when the format is not one of them or its header is cut short.
    static bool read(const uint8_t* bytes, size_t size, Size& out);

    // Both sides from 1 to kMaxSide and the RGBA pixels within kMaxDecodedBytes.
    static bool withinBounds(uint32_t width, uint32_t height);
};

}  // namespace engine
