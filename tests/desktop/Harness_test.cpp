// Harness_test.cpp — the in-process harness boots the real launch path, repeatably.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/platform/RecordingHostBridge.h"
#include "engine/render/RenderBackend.h"
#include "engine/store/Settings.h"
#include "support/Harness.h"

using pellowin::test::Harness;
using pellowin::test::HarnessOptions;

TEST(Harness, BootsThroughTheHostAndRunsTheFirstScene) {
    Harness h;
    ASSERT_NE(h.runningScene(), nullptr);
    auto scenes = h.events("scene");
    ASSERT_FALSE(scenes.empty());
    // The launch's earliest scene event must name the layer that is still running, as nothing has
    // advanced the harness since.
    EXPECT_EQ(scenes.front()["name"], h.runningLayerClass());
    EXPECT_FALSE(h.host().calls().empty()) << "launch calls the host (language code)";
    EXPECT_TRUE(std::filesystem::exists(h.dataDir() + "/settings.db"));
    EXPECT_EQ(h.nodeTree()["class"], h.runningScene()->className());
}

TEST(Harness, AdvanceRunsWholeFixedFrames) {
    Harness h;
    const uint64_t start = h.frame();
    h.advance(0.5);
    // At 60 frames a second, 0.5 s is exactly 30 frames. The three frames run next add 3/60 = 0.05
    // s, which gives the 0.55 s checked after them.
    EXPECT_EQ(h.frame() - start, 30u);
    EXPECT_NEAR(h.time(), 0.5, 1e-9);
    h.frames(3);
    EXPECT_NEAR(h.time(), 0.55, 1e-9);
    h.pause();
    h.advance(1);
    EXPECT_NEAR(h.time(), 0.55, 1e-9) << "engine time stands still while paused";
    h.resume();
    // One frame after resuming, time is only 1/60 s further on: the second asked for during the
    // pause is not made up later.
    h.advance(1.0 / 60);
    EXPECT_NEAR(h.time(), 0.55 + 1.0 / 60, 1e-9);
}

// One row of the table: a surface size, a reference point whose y grows upwards, and the view
// pixel it must land on, whose y grows downwards.
struct DesignPoint {
    int surfaceW, surfaceH;
    float x, y;           // 1024 x 768 reference
    float viewX, viewY;   // expected view pixels, origin top-left
};
// GoogleTest finds this overload through the type's namespace and uses it to show the parameter in
// its messages, in place of a dump of the raw bytes.
void PrintTo(const DesignPoint& c, std::ostream* os) { *os << c.surfaceW << "x" << c.surfaceH << "_at_" << c.x << "_" << c.y; }

class HarnessDesignPoints : public testing::TestWithParam<DesignPoint> {};

TEST_P(HarnessDesignPoints, MapThroughTheExactFitFactorsOnly) {
    const DesignPoint& p = GetParam();
    HarnessOptions options;
    options.surfaceWidth = p.surfaceW;
    options.surfaceHeight = p.surfaceH;
    options.memorySettings = true;
    Harness h(options);
    // A view scale on the scene must not move the finger.
    h.runningScene()->setScaleY(0.5f);
    engine::Vec2 v = h.designToView(p.x, p.y);
    EXPECT_NEAR(v.x, p.viewX, 1e-3);
    EXPECT_NEAR(v.y, p.viewY, 1e-3);
}

// Each axis is stretched on its own, then y is flipped. For 1920 x 1080 and the point (256, 192):
// x = 256 * 1920 / 1024 = 480; y = 192 * 1080 / 768 = 270 from the bottom, so 1080 - 270 = 810
// from the top.
INSTANTIATE_TEST_SUITE_P(
    Table, HarnessDesignPoints,
    testing::Values(DesignPoint{1136, 640, 0, 0, 0, 640},
                    DesignPoint{1136, 640, 512, 384, 568, 320},
                    DesignPoint{1136, 640, 1024, 768, 1136, 0},
                    DesignPoint{1920, 1080, 256, 192, 480, 810},
                    DesignPoint{800, 480, 1024, 0, 800, 480}));

TEST(Harness, InputHelpersDeliverWhatTheySend) {
    HarnessOptions options;
    options.memorySettings = true;
    Harness h(options);
    h.clearEvents();
    const uint64_t start = h.frame();
    h.tapView(10, 20);
    // A tap takes two frames to deliver its two touch events. This is read before back() and
    // scale(), so only the tap is measured.
    EXPECT_EQ(h.frame() - start, 2u);
    h.back();
    h.scale("91");
    std::vector<std::string> kinds;
    for (const auto& e : h.events("input")) kinds.push_back(e["kind"]);
    // The order matters as well as the content: the vectors are equal only if the events were
    // traced in the order they were sent.
    EXPECT_EQ(kinds, (std::vector<std::string>{"touch-began", "touch-ended", "back", "scale"}));
    auto logs = h.logLines();
    EXPECT_NE(std::find(logs.begin(), logs.end(), "91 View Scale"), logs.end());
}

TEST(Harness, TeardownLeavesNothingForTheNextBoot) {
    std::string firstDir;
    {
        Harness h;
        // Copied out because the harness is destroyed at the end of this block, and the checks
        // after it need the path.
        firstDir = h.dataDir();
        h.store().setInt("HarnessProbe", 7);
        h.store().flush();
        h.advance(0.25);
    }
    EXPECT_FALSE(std::filesystem::exists(firstDir));
    EXPECT_EQ(engine::Director::instance().runningScene(), nullptr);
    Harness again;
    EXPECT_NE(again.dataDir(), firstDir);
    // The fallback of -1 cannot be mistaken for the 7 flushed by the first harness, so getting it
    // back means that the key is absent.
    EXPECT_EQ(again.store().getInt("HarnessProbe", -1), -1);
    ASSERT_FALSE(again.events("scene").empty());
    EXPECT_EQ(again.events("scene").front()["frame"], 0) << "frame count starts again";
}

TEST(Harness, AReusedDataDirCarriesTheStoreToTheNextLaunch) {
    const std::string dir = testing::TempDir() + "/pellowin-harness-reuse";
    // Leftovers of an interrupted earlier run would otherwise be in the store from the start. The
    // same call at the end is needed because a directory named by the caller outlives its harness,
    // as the second block relies on.
    std::filesystem::remove_all(dir);
    HarnessOptions options;
    options.dataDir = dir;
    {
        Harness h(options);
        h.store().setString("Carried", "yes");
        h.store().flush();
    }
    {
        // With launch off, the store can be read before any scene exists; boot() then performs the
        // launch on the same harness. The options still name the same directory.
        options.launch = false;
        Harness h(options);
        EXPECT_EQ(h.store().getString("Carried"), "yes");
        EXPECT_EQ(h.runningScene(), nullptr);
        h.boot();
        EXPECT_NE(h.runningScene(), nullptr);
    }
    std::filesystem::remove_all(dir);
}

TEST(Harness, ScreenshotNeedsTheSoftwareRenderer) {
    {
        // Has a block of its own so that it is torn down before the next harness starts: both
        // would use the one Director instance.
        Harness plain;
        EXPECT_FALSE(plain.screenshot(plain.dataDir() + "/a.png"));
    }
    HarnessOptions options;
    options.softwareRenderer = true;
    options.surfaceWidth = 284;
    options.surfaceHeight = 160;
    Harness h(options);
    h.frames(1);
    const std::string file = h.dataDir() + "/frame.png";
    ASSERT_TRUE(h.screenshot(file));
    EXPECT_TRUE(std::filesystem::exists(file));
    ASSERT_EQ(h.events("file").size(), 1u);
}

// Without drawEveryFrame the frames run undrawn; drawFrame draws the running scene once.
TEST(Harness, FramesRunUndrawnUntilOneIsAskedFor) {
    HarnessOptions options;
    options.softwareRenderer = true;
    options.drawEveryFrame = false;
    options.surfaceWidth = 284;
    options.surfaceHeight = 160;
    Harness h(options);
    h.frames(30);
    // Compares every byte with the same channel of the first pixel: byte 6 with byte 2, byte 9
    // with byte 1. Pixels are four bytes each, and a buffer of one pixel or none counts as
    // uniform.
    auto uniform = [](const std::vector<uint8_t>& pixels) {
        for (size_t i = 4; i < pixels.size(); ++i)
            if (pixels[i] != pixels[i % 4]) return false;
        return true;
    };
    int w = 0, hgt = 0;
    ASSERT_NE(h.renderer(), nullptr);
    // Thirty frames have run by now, yet the picture is still one flat colour. That makes the
    // drawFrame() call below the only source of the change.
    EXPECT_TRUE(uniform(h.renderer()->readPixels(&w, &hgt))) << "nothing drawn yet";
    h.drawFrame();
    const std::vector<uint8_t> drawn = h.renderer()->readPixels(&w, &hgt);
    EXPECT_EQ(w, 284);
    EXPECT_FALSE(uniform(drawn)) << "the splash is drawn";
}
