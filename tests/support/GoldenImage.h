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

// Two renderers' frames of one scene: nearest and linear sampling put every edge
// pixel differently, so the frames are compared as averages of block x block
// squares. No square's mean colour may differ by more than `tolerance` in any
// channel: a missing or misplaced sprite, a wrong blend, a flipped read-back or
// wrong texture coordinates move whole squares far more than that.
inline ::testing::AssertionResult agreesWhenAveraged(const std::vector<uint8_t>& a,
                                                     const std::vector<uint8_t>& b, int w, int h,
                                                     int block = 8, int tolerance = 48) {
    if (a.size() != static_cast<size_t>(w) * h * 4 || b.size() != a.size())
        return ::testing::AssertionFailure() << "frames of different sizes";
    int worst = 0, worstX = 0, worstY = 0;
    for (int by = 0; by + block <= h; by += block)
        for (int bx = 0; bx + block <= w; bx += block)
            for (int k = 0; k < 3; ++k) {
                long sa = 0, sb = 0;
                for (int y = by; y < by + block; ++y)
                    for (int x = bx; x < bx + block; ++x) {
                        const size_t i = (static_cast<size_t>(y) * w + x) * 4 + k;
                        sa += a[i];
                        sb += b[i];
                    }
                const int d = static_cast<int>(std::labs(sa - sb) / (block * block));
                if (d > worst) worst = d, worstX = bx, worstY = by;
            }
    if (worst > tolerance)
        return ::testing::AssertionFailure() << "the " << block << " x " << block << " square at ("
                                             << worstX << ", " << worstY << ") differs by " << worst
                                             << " (allowed " << tolerance << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace rendertest
