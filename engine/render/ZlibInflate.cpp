/*
 * Inflates a zlib stream in a single call, through whichever library the build selected. Both
 * versions demand that the stream ends properly and that it fills the output buffer exactly.
 */
#include "engine/render/ZlibInflate.h"

#ifdef PELLOWIN_HAVE_LIBDEFLATE
#include <libdeflate.h>
#else
#include <zlib.h>
#endif

namespace engine {

#ifdef PELLOWIN_HAVE_LIBDEFLATE

namespace {

// The decompressor holds only tables; one per thread so concurrent decoders never
// share it.
libdeflate_decompressor* threadDecompressor() {
    struct Owner {
        libdeflate_decompressor* handle = libdeflate_alloc_decompressor();
        ~Owner() {
            if (handle) libdeflate_free_decompressor(handle);
        }
    };
    // Made at a thread's first call and freed by ~Owner when that thread ends, so callers must not
    // free the handle.
    thread_local Owner owner;
    return owner.handle;
}

}  // namespace

bool inflateZlibExact(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
    libdeflate_decompressor* decompressor = threadDecompressor();
    if (!decompressor) return false;
    size_t produced = 0;
    const libdeflate_result result =
        libdeflate_zlib_decompress(decompressor, in, inSize, out, outSize, &produced);
    // Because `produced` is passed in, libdeflate reports success for a short result too, so the
    // size needs its own comparison.
    return result == LIBDEFLATE_SUCCESS && produced == outSize;
}

#else

bool inflateZlibExact(const uint8_t* in, size_t inSize, uint8_t* out, size_t outSize) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) return false;
    stream.next_in = const_cast<Bytef*>(in);
    stream.avail_in = static_cast<uInt>(inSize);
    stream.next_out = out;
    stream.avail_out = static_cast<uInt>(outSize);
    const int status = inflate(&stream, Z_FINISH);
    // Z_STREAM_END comes only after the checksum has matched; leftover room in `out` means the
    // stream was too short.
    const bool whole = status == Z_STREAM_END && stream.avail_out == 0;
    inflateEnd(&stream);
    return whole;
}

#endif

}  // namespace engine
