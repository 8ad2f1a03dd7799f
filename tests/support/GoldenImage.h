// GoldenImage.h — compares a frame with a reference picture within a tolerance.
//
// References live in tests/fixtures/<suite>/golden/<name>.png. A channel may differ
// by `channelTolerance`, and up to `maxBadFraction` of the pixels may exceed that
// (edge pixels of rotated quads land differently between rasterisers). Set
// PELLOWIN_UPDATE_GOLDEN=1 to rewrite the references from the current output —
// then look at them before committing.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/PngWriter.h"
#include "engine/render/Texture.h"

namespace rendertest {

inline std::string goldenPath(const std::string& name, const std::string& suite = "render") {
    return std::string(PELLOWIN_FIXTURE_DIR) + "/" + suite + "/golden/" + name + ".png";
}

inline ::testing::AssertionResult matchesGolden(const std::string& name, int w, int h,
                                                const std::vector<uint8_t>& rgba,
                                                int channelTolerance = 8,
                                                double maxBadFraction = 0.01,
                                                const std::string& suite = "render") {
    const char* update = std::getenv("PELLOWIN_UPDATE_GOLDEN");
    if (update && std::string(update) == "1") {
        engine::PngWriter::write(goldenPath(name, suite), w, h, rgba, true);
        return ::testing::AssertionSuccess() << "rewrote " << goldenPath(name, suite);
    }
    engine::Ref<engine::Texture> golden = engine::Texture::fromAsset(goldenPath(name, suite));
    if (golden->empty()) return ::testing::AssertionFailure() << "no reference " << goldenPath(name, suite);
    if (golden->width() != w || golden->height() != h)
        return ::testing::AssertionFailure() << "size " << w << "x" << h << " vs reference "
                                             << golden->width() << "x" << golden->height();
    const auto& ref = golden->pixels();
    int bad = 0;
    for (size_t i = 0; i < ref.size(); i += 4) {
        bool off = false;
        for (int k = 0; k < 4; ++k) off |= std::abs(int(ref[i + k]) - int(rgba[i + k])) > channelTolerance;
        bad += off;
    }
    const int allowed = static_cast<int>(maxBadFraction * w * h);
    if (bad > allowed)
        return ::testing::AssertionFailure() << bad << " pixels differ from " << name
                                             << " (allowed " << allowed << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace rendertest
