// render_png_fuzz.cpp — libFuzzer target for the engine's PNG fast path: any bytes
// either decode to a picture of the size the header says or are handed back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/render/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    if (engine::PngDecoder::decode(data, size, width, height, rgba) &&
        rgba.size() != static_cast<size_t>(width) * height * 4)
        std::abort();
    return 0;
}
