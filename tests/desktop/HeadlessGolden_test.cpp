// HeadlessGolden_test.cpp — what `pellowin --headless` draws, against reference
// pictures, saved by its `screenshot` command: the splash, the main screen, the
// letter map and a play scene drawn by OpenGL ES (the default), the same scenes
// drawn by the software renderer agreeing with them, and the software splash
// against its own reference.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/render/Texture.h"
#include "support/GoldenImage.h"

#ifdef PELLOWIN_HAVE_RUNNER

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The trace without what the loopback socket's timing decides: an HTTP answer is
// delivered in the first frame after it arrives (a busy machine may make that a later
// frame), and the analytics node's log lines about it come with it.
std::string frameBoundTrace(const std::string& trace) {
    std::istringstream in(trace);
    std::string out, line;
    bool inAnswer = false;
    while (std::getline(in, line)) {
        if (line.find("\"ev\":\"http-done\"") != std::string::npos) {
            inAnswer = true;
            continue;
        }
        if (inAnswer && line.find("\"ev\":\"log\"") != std::string::npos) continue;
        inAnswer = false;
        out += line + "\n";
    }
    return out;
}

// Runs the program in a fresh directory of its own; the screenshots land there.
// `environment` goes before the program (VAR=value ...).
fs::path runHeadless(const std::string& name, const std::string& script, const std::string& args,
                     const std::string& environment = "") {
    const fs::path dir = fs::path(testing::TempDir()) /
                         ("pellowin-golden-" + name + "-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    const std::string command = "cd '" + dir.string() + "' && " + environment + " '" PELLOWIN_EXECUTABLE
                                "' --headless --data data --script script.txt --trace trace.jsonl " +
                                args + " > out.txt 2> err.txt";
    EXPECT_EQ(std::system(command.c_str()), 0) << readAll(dir / "err.txt");
    return dir;
}

engine::Ref<engine::Texture> shot(const fs::path& dir, const std::string& scene) {
    return engine::Texture::fromAsset((dir / (scene + ".png")).string());
}

// Regenerate with PELLOWIN_UPDATE_GOLDEN=1 when the asset pack's splash changes.
TEST(HeadlessGolden, TheSoftwareSplashMatchesItsReference) {
    const fs::path dir = runHeadless("splash", "0.5 screenshot splash.png\n",
                                     "--seconds 1 --surface 284x160 --renderer software");
    engine::Ref<engine::Texture> splash = shot(dir, "splash");
    ASSERT_EQ(splash->width(), 284);
    ASSERT_EQ(splash->height(), 160);
    EXPECT_TRUE(rendertest::matchesGolden("splash", splash->width(), splash->height(),
                                          splash->pixels(), 8, 0.01, "desktop"));
    fs::remove_all(dir);
}

// No EGL vendor at all (as on a machine without Mesa's EGL): one log line, then the
// software renderer draws the same splash as when asked for.
TEST(HeadlessGolden, WithoutEglTheSoftwareRendererDrawsAfterOneLogLine) {
    const fs::path dir = runHeadless("no-egl", "0.5 screenshot splash.png\n",
                                     "--seconds 1 --surface 284x160",
                                     "__EGL_VENDOR_LIBRARY_FILENAMES=/nonexistent/egl.json");
    const std::string trace = readAll(dir / "trace.jsonl");
    size_t lines = 0;
    for (size_t at = trace.find("the software renderer draws instead"); at != std::string::npos;
         at = trace.find("the software renderer draws instead", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << trace.substr(0, 400);
    engine::Ref<engine::Texture> splash = shot(dir, "splash");
    ASSERT_EQ(splash->width(), 284);
    EXPECT_TRUE(rendertest::matchesGolden("splash", splash->width(), splash->height(),
                                          splash->pixels(), 8, 0.01, "desktop"));
    fs::remove_all(dir);
}

// One finger through the front screens into the play area for A, at 568 x 320 (one
// view pixel per design point): play at 5.3 s, letter A on the map at 13.6 s.
const char* const kTour =
    "0.5 screenshot splash.png\n"
    "4.5 screenshot main.png\n"
    "5.3 tap 283 299\n"
    "9.0 screenshot map.png\n"
    "13.6 tap 217 234\n"
    "17.0 screenshot play.png\n";
const char* const kScenes[] = {"splash", "main", "map", "play"};

// Both renderers over the same tour, in one test: each run is seconds of drawing.
TEST(HeadlessGolden, GlesDrawsEverySceneLikeItsReferenceAndSoftwareAgrees) {
    const fs::path gles = runHeadless("gles", kTour, "--seconds 17.1 --surface 568x320");
    const fs::path software =
        runHeadless("software", kTour, "--seconds 17.1 --surface 568x320 --renderer software");
    const std::string glesTrace = readAll(gles / "trace.jsonl");
    EXPECT_EQ(glesTrace.find("software renderer draws instead"), std::string::npos)
        << "GLES through EGL is the default";
    for (const char* scene : kScenes) {
        engine::Ref<engine::Texture> frame = shot(gles, scene);
        ASSERT_EQ(frame->width(), 568) << scene;
        ASSERT_EQ(frame->height(), 320) << scene;
        EXPECT_TRUE(rendertest::matchesGolden(std::string("gles-") + scene, 568, 320, frame->pixels(),
                                              8, 0.01, "desktop"))
            << scene;
        engine::Ref<engine::Texture> soft = shot(software, scene);
        ASSERT_FALSE(soft->empty()) << scene;
        EXPECT_TRUE(rendertest::agreesWhenAveraged(frame->pixels(), soft->pixels(), 568, 320))
            << scene << ": the software renderer against GLES";
    }
    ASSERT_FALSE(glesTrace.empty());
    EXPECT_EQ(frameBoundTrace(glesTrace), frameBoundTrace(readAll(software / "trace.jsonl")))
        << "drawing leaves the trace alone";
    fs::remove_all(gles);
    fs::remove_all(software);
}

// The agreement above is only worth something if the faults it is for break it.
TEST(HeadlessGolden, TheAgreementCatchesFlippedMirroredSwappedAndMissingPictures) {
    engine::Ref<engine::Texture> play = engine::Texture::fromAsset(rendertest::goldenPath("gles-play", "desktop"));
    ASSERT_FALSE(play->empty());
    const std::vector<uint8_t>& px = play->pixels();
    const int w = 568, h = 320;
    std::vector<uint8_t> flipped(px.size()), mirrored(px.size()), swapped(px);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int k = 0; k < 4; ++k) {
                const size_t from = (static_cast<size_t>(y) * w + x) * 4 + k;
                flipped[(static_cast<size_t>(h - 1 - y) * w + x) * 4 + k] = px[from];
                mirrored[(static_cast<size_t>(y) * w + (w - 1 - x)) * 4 + k] = px[from];
            }
    for (size_t i = 0; i < swapped.size(); i += 4) std::swap(swapped[i], swapped[i + 2]);
    // The home button (top left) painted over with the sky beside it.
    std::vector<uint8_t> noHome(px);
    const size_t sky = (static_cast<size_t>(6) * w + 80) * 4;
    for (int y = 4; y < 48; ++y)
        for (int x = 12; x < 56; ++x)
            for (int k = 0; k < 4; ++k) noHome[(static_cast<size_t>(y) * w + x) * 4 + k] = px[sky + k];
    EXPECT_FALSE(rendertest::agreesWhenAveraged(px, noHome, w, h)) << "a sprite missing";
    EXPECT_FALSE(rendertest::agreesWhenAveraged(px, flipped, w, h)) << "read-back upside down";
    EXPECT_FALSE(rendertest::agreesWhenAveraged(px, mirrored, w, h)) << "texture coordinates mirrored";
    EXPECT_FALSE(rendertest::agreesWhenAveraged(px, swapped, w, h)) << "red and blue swapped";
}

}  // namespace

#endif  // PELLOWIN_HAVE_RUNNER
