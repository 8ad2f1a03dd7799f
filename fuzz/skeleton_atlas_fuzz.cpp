// Fuzz target: atlas text of any shape must give an atlas or an error, never a crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/skeleton/SkeletonAtlas.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    std::string error;
    auto atlas = engine::SkeletonAtlas::parse(text, "fuzz.atlas", "dir", nullptr, nullptr, error);
    if (atlas) {
        for (const auto& r : atlas->regions()) (void)atlas->pageOf(r);
        (void)atlas->findRegion("a");
    }
    return 0;
}
