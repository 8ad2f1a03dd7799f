// render_plist_fuzz.cpp — libFuzzer target for the particle plist reader and the
// embedded-picture decoder.
//
// Build with clang (links the engine's log and trace):
//   clang++ -std=c++20 -g -fsanitize=fuzzer,address -I. fuzz/render_plist_fuzz.cpp \
//     engine/particles/ParticlePlistReader.cpp engine/particles/EmbeddedImage.cpp \
//     engine/platform/Log.cpp engine/platform/Trace.cpp engine/platform/Paths.cpp \
//     -lpugixml -lz -o /tmp/plist_fuzz
// Run bounded:  /tmp/plist_fuzz -max_total_time=60
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/particles/EmbeddedImage.h"
#include "engine/particles/ParticlePlistReader.h"
#include "engine/platform/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    engine::setLogToStderr(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::ParticleConfig config;
    if (engine::ParticlePlistReader::parse(text, "fuzz.plist", config)) {
        std::vector<uint8_t> image;
        std::string error;
        engine::EmbeddedImage::decode(config.textureImageData, image, error);
    }
    return 0;
}
