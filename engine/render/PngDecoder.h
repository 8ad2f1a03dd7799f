// PngDecoder.h — the fast path for the pack's pictures: PNG bytes straight to RGBA.
//
// Handles the layouts pictures are made in — 8-bit samples, not interlaced, colour
// types grey, RGB, palette (with or without tRNS), grey + alpha and RGBA — in one
// pass: chunks walked in place, the image data inflated once into a buffer of
// exactly the right size, rows unfiltered and widened straight into the RGBA result
// (an RGBA picture is unfiltered directly into it). Chunk CRCs of the critical
// chunks and the zlib checksum are verified.
//
// It never guesses: anything else (16-bit or packed samples, interlacing, a colour
// key on grey or RGB, a damaged or unusual file) comes back as not decoded, and the
// caller hands the bytes to the general image loader, which reads or rejects them
// exactly as before. Ancillary chunks (gamma, text, ...) are ignored, as that loader
// ignores them too. Pictures beyond PictureHeader's bounds are not decoded at all.
//
//   std::vector<uint8_t> rgba; int w = 0, h = 0;
//   if (PngDecoder::decode(bytes.data(), bytes.size(), w, h, rgba)) { ... }
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class PngDecoder {
public:
    // True with `width`, `height` and tightly packed straight-alpha RGBA rows (top to
    // bottom) when the bytes are a PNG of a handled layout that decodes cleanly.
    // False otherwise, leaving the outputs untouched.
    static bool decode(const uint8_t* bytes, size_t size, int& width, int& height,
                       std::vector<uint8_t>& rgba);

    // True when the bytes start with the PNG signature.
    static bool isPng(const uint8_t* bytes, size_t size);
};

}  // namespace engine
