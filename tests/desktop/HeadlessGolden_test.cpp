// HeadlessGolden_test.cpp — what `pellowin --headless` draws, against reference
// pictures: the splash as the program shows it, saved by its `screenshot` command.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/render/Texture.h"
#include "support/GoldenImage.h"

#ifdef PELLOWIN_HAVE_RUNNER

namespace fs = std::filesystem;

namespace {

// Regenerate with PELLOWIN_UPDATE_GOLDEN=1 when the asset pack's splash changes.
TEST(HeadlessGolden, TheSplashScreenshotMatchesItsReference) {
    const fs::path dir = fs::path(testing::TempDir()) / "pellowin-golden-splash";
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << "0.5 screenshot splash.png\n";
    const std::string command = "cd '" + dir.string() + "' && '" PELLOWIN_EXECUTABLE
                                "' --headless --seconds 1 --surface 284x160 --data data"
                                " --script script.txt > out.txt 2> err.txt";
    ASSERT_EQ(std::system(command.c_str()), 0);
    engine::Ref<engine::Texture> shot = engine::Texture::fromAsset((dir / "splash.png").string());
    ASSERT_EQ(shot->width(), 284);
    ASSERT_EQ(shot->height(), 160);
    EXPECT_TRUE(rendertest::matchesGolden("splash", shot->width(), shot->height(), shot->pixels(),
                                          8, 0.01, "desktop"));
    fs::remove_all(dir);
}

}  // namespace

#endif  // PELLOWIN_HAVE_RUNNER
