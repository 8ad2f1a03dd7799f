// ZlibInflate.h — one whole zlib stream inflated into a buffer of known size.
//
// Picture decoding knows the exact size of its inflated data before it starts, so
// the stream is inflated in one call into the caller's buffer: no growing buffer,
// no streaming state. The stream's own checksum is verified. With libdeflate
// available (the build defines PELLOWIN_HAVE_LIBDEFLATE) that library does the work,
// several times faster than zlib on our pictures; otherwise zlib does.
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine {

// True when `in` is one complete, valid zlib stream whose inflated size is exactly
// `outSize`; `out` then holds the inflated bytes. False for anything else (corrupt,
// truncated, too short or too long), with `out` left in an unspecified state.
bool inflateZlibExact(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize);

}  // namespace engine
