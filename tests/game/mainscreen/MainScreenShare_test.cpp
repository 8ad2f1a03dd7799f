// MainScreenShare_test.cpp — the share button's screenshot: size, no alpha, no
// buttons, scale 1.0 whatever the view scale, then the host's share sheet; a failed
// save shares nothing. The picture's size, format and content are checked under
// both renderers (GLES draws it into a framebuffer object and reads it back). The
// capture draws on the renderer's device whether the screen is drawn or not, so the
// frames themselves are drawn only where a test compares the screen with it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "MainScreenProbe.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/MainScreen.h"

using namespace pellowin::test;

namespace {

HarnessOptions drawingOptions(uint64_t seed = 5, bool gles = false) {
    HarnessOptions options;
    options.memorySettings = true;
    options.softwareRenderer = !gles;
    options.glesRenderer = gles;
    options.seed = seed;
    options.surfaceWidth = 568;   // one view pixel per design point: frames compare 1:1
    options.surfaceHeight = 320;
    options.drawEveryFrame = false;
    return options;
}

std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::Ref<engine::Texture> decode(const std::string& path) {
    return engine::Texture::fromEncoded(fileBytes(path), path);
}

// Launched, past the intro, then shares at engine time `at` (from launch).
void shareAt(Harness& h, double at) {
    advanceToMainScreen(h);
    h.advance(at - h.time());
    tapNode(h, *runningMainScreen(h)->shareSprite());
}

std::string screenshotPath(const Harness& h) { return h.dataDir() + "/Image_Save.png"; }

int colourDistance(const engine::Texture& a, const engine::Texture& b, int x, int y) {
    const size_t i = (static_cast<size_t>(y) * a.width() + x) * 4;
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(int(a.pixels()[i + c]) - int(b.pixels()[i + c]));
    return d;
}

class MainScreenShareOn : public testing::TestWithParam<bool> {};

}  // namespace

INSTANTIATE_TEST_SUITE_P(Renderers, MainScreenShareOn, testing::Values(false, true),
                         [](const auto& p) { return p.param ? "Gles" : "Software"; });

TEST_P(MainScreenShareOn, SavesAnOpaqueDesignSizedPictureThenShares) {
    Harness h(drawingOptions(5, GetParam()));
    shareAt(h, 5.5);
    const std::vector<uint8_t> png = fileBytes(screenshotPath(h));
    ASSERT_GT(png.size(), 26u);
    auto be32 = [&](size_t at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
    EXPECT_EQ(be32(16), 568);
    EXPECT_EQ(be32(20), 320);
    EXPECT_EQ(png[25], 2) << "colour type 2: RGB without alpha";

    // The file is written before the host is asked, in the same frame.
    const auto& all = h.allEvents();
    int fileAt = -1, shareAtIndex = -1;
    for (size_t n = 0; n < all.size(); ++n) {
        if (all[n]["ev"] == "file" && all[n]["path"] == screenshotPath(h)) fileAt = int(n);
        if (all[n]["ev"] == "host" && all[n]["method"] == "SaveImageAndroidJNI") shareAtIndex = int(n);
    }
    ASSERT_GE(fileAt, 0);
    ASSERT_GT(shareAtIndex, fileAt);
    EXPECT_EQ(all[shareAtIndex]["arg"], "Image_Save.png");
    EXPECT_EQ(all[shareAtIndex]["sig"], "(Ljava/lang/String;)V");
    EXPECT_EQ(eventsWhere(h, "audio", "file", "Other button.mp3").size(), 1u);
}

TEST(MainScreenShare, ButtonsAreBackAndInputWaitsTwoSeconds) {
    Harness h(drawingOptions());
    shareAt(h, 5.5);
    MainScreen* screen = runningMainScreen(h);
    for (engine::Sprite* button : {screen->shareSprite(), screen->effectsSprite(),
                                   screen->playSprite(), screen->musicSprite()})
        EXPECT_TRUE(button->isVisible());
    EXPECT_EQ(screen->scaleX(), 1.0f);
    EXPECT_FALSE(screen->isTouchEnabled());
    EXPECT_FALSE(screen->isKeyEnabled());
    h.advance(2.0);
    EXPECT_TRUE(screen->isTouchEnabled());
    EXPECT_TRUE(screen->isKeyEnabled());
}

TEST_P(MainScreenShareOn, PictureLeavesTheFourButtonsOut) {
    Harness h(drawingOptions(5, GetParam()));
    advanceToMainScreen(h);
    h.advance(5.5 - h.time());
    MainScreen* screen = runningMainScreen(h);
    const std::string live = h.dataDir() + "/live.png";
    h.drawFrame();
    ASSERT_TRUE(h.screenshot(live));
    tapNode(h, *screen->shareSprite());
    engine::Ref<engine::Texture> frame = decode(live);
    engine::Ref<engine::Texture> shot = decode(screenshotPath(h));
    ASSERT_TRUE(frame && shot);
    ASSERT_EQ(frame->width(), shot->width());
    ASSERT_EQ(frame->height(), shot->height());

    for (engine::Sprite* button : {screen->shareSprite(), screen->effectsSprite(),
                                   screen->playSprite(), screen->musicSprite()}) {
        const engine::Rect box = button->boundingBox();
        const int x = int(box.origin.x + box.size.width / 2);
        const int y = 320 - int(box.origin.y + box.size.height / 2);
        EXPECT_GT(colourDistance(*frame, *shot, x, y), 60) << button->shownFile();
    }
    // Sky above the title and grass in the corner: the same in both.
    EXPECT_LT(colourDistance(*frame, *shot, 388, 12), 6);
    EXPECT_LT(colourDistance(*frame, *shot, 560, 314), 6);
}

TEST(MainScreenShare, ViewScaleDoesNotChangeThePicture) {
    std::vector<uint8_t> want;
    {   // one launch at a time: the engine is the process's
        Harness plain(drawingOptions());
        shareAt(plain, 6.0);
        engine::Ref<engine::Texture> expected = decode(screenshotPath(plain));
        ASSERT_TRUE(expected);
        want = expected->pixels();
    }

    Harness squeezed(drawingOptions());
    advanceToMainScreen(squeezed);
    squeezed.scale("91");   // banner at the bottom: 0.92
    shareAt(squeezed, 6.0);
    ASSERT_FLOAT_EQ(squeezed.runningScene()->scaleY(), 0.92f);
    engine::Ref<engine::Texture> got = decode(screenshotPath(squeezed));
    ASSERT_TRUE(got);
    ASSERT_EQ(got->width(), 568);
    ASSERT_EQ(got->height(), 320);
    EXPECT_TRUE(got->pixels() == want) << "the capture is drawn at scale 1.0";
}

TEST(MainScreenShare, FailedSaveIsLoggedAndNothingIsShared) {
    Harness h(drawingOptions());
    advanceToMainScreen(h);
    // A directory in the picture's place makes the save fail.
    std::filesystem::create_directory(screenshotPath(h));
    shareAt(h, 5.5);
    EXPECT_TRUE(eventsWhere(h, "host", "method", "SaveImageAndroidJNI").empty());
    bool logged = false;
    for (const std::string& line : h.logLines())
        logged = logged || line.find("could not save Image_Save.png") != std::string::npos;
    EXPECT_TRUE(logged);
    EXPECT_TRUE(runningMainScreen(h)->shareSprite()->isVisible());
}
