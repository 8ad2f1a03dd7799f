// PngRows.h — the per-row steps of PNG decoding: undoing the row filters and
// widening a row of any supported layout to RGBA.
//
// A filtered row is one filter byte followed by `length` bytes; `bpp` is the number
// of bytes per whole pixel (1..4 for 8-bit samples), the distance the Sub, Average
// and Paeth filters look back. `prior` is the previous row already unfiltered, or
// null for the first row (treated as zeros, as the format says). `src` and `dst` may
// be the same buffer: each byte is read before it is written.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::png {

// False for an unknown filter type (a corrupt row); `dst` is then unspecified.
bool unfilterRow(uint8_t filter, const uint8_t* src, uint8_t* dst, const uint8_t* prior,
                 size_t length, size_t bpp);

// RGB or RGBA rows (`channels` 3 or 4) unfiltered straight into RGBA, opaque for
// RGB: `prior` is the previous RGBA row (all zeros for the first), `dst` a different
// buffer. Only where canUnfilterIntoRgba(channels) says so (vector units present);
// false also for an unknown filter type.
bool canUnfilterIntoRgba(size_t channels);
bool unfilterIntoRgba(uint8_t filter, const uint8_t* src, uint8_t* dst, const uint8_t* prior,
                      size_t width, size_t channels);

// 8-bit layouts widened to RGBA, `width` pixels each. The palette is `entries` RGBA
// colours; paletteToRgba is false when a pixel names a colour past them.
void rgbToRgba(const uint8_t* src, uint8_t* dst, size_t width);
void greyToRgba(const uint8_t* src, uint8_t* dst, size_t width);
void greyAlphaToRgba(const uint8_t* src, uint8_t* dst, size_t width);
bool paletteToRgba(const uint8_t* src, uint8_t* dst, size_t width, const uint8_t* paletteRgba,
                   size_t entries);

}  // namespace engine::png
