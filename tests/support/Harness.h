// Harness.h — boot the whole game in-process, headless, and drive it like a host.
//
// One Harness is one launch of the library: it installs recording backends in a
// fresh temporary writable directory, reports a drawing surface through the host's
// real entry points (so AlphabetApp launches exactly as on a phone) and then runs
// frames of exactly 1/60 s only when asked. Its destructor returns the process to
// its just-loaded state, so a test binary can boot many times — one Harness at a
// time, since the engine's director and services are process-wide.
//
//   pellowin::test::Harness h;              // launched: the first scene is running
//   h.advance(2.1);                         // 126 frames
//   h.tapDesign(512, 384);                  // the centre of the 1024 x 768 reference
//   EXPECT_EQ(h.runningLayerClass(), "MainScreen");
//   EXPECT_EQ(h.events("host").size(), 3u);
//
// Backends: RecordingAudio, a RecordingHostBridge (h.host()), SqliteSettings in the
// temp dir (or MemorySettings), CurlHttp towards a loopback-only analytics endpoint,
// and — only when asked, for screenshots and drawing tests — a software renderer or
// OpenGL ES on an EGL pbuffer (the harness then owns the context, as a phone's host
// does, and surface() makes a new one: a real context loss).
// The trace is captured in memory from before launch; events(kind) reads it.
//
// Input helpers deliver what they send: each queues its event and runs the one
// frame that hands it to the game. tap* = down, a frame, up, a frame (2 frames).
// pause(), resume() and surface() call the host's entry points at once and run no
// frame.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class RecordingHostBridge;
class Scene;
class HeadlessSurface;
class RenderBackend;
class Settings;
}  // namespace engine

namespace pellowin::test {

struct HarnessOptions {
    uint64_t seed = 1;
    int surfaceWidth = 1136;            // view pixels
    int surfaceHeight = 640;
    bool memorySettings = false;        // MemorySettings instead of SQLite in the temp dir
    bool softwareRenderer = false;      // draw frames (screenshots); off: no drawing
    bool glesRenderer = false;          // draw with GLES on EGL (software when none)
    // With a renderer: false makes the device (offscreen targets draw on it) but
    // draws no frame unless drawFrame() asks; a test that checks a capture, not the
    // screen, saves drawing hundreds of frames.
    bool drawEveryFrame = true;
    bool launch = true;                 // false: call boot() yourself (after seeding the store)
    bool logToStderr = false;           // the trace keeps every line either way
    // A directory to reuse (kept afterwards), e.g. to relaunch on a previous store;
    // empty: a fresh temp dir, removed at teardown.
    std::string dataDir;
    std::string assetDir;               // empty: the build's asset pack
    std::string analyticsEndpoint = "http://127.0.0.1:9/collect";  // loopback only
};

class Harness {
public:
    static constexpr double kStep = 1.0 / 60.0;

    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // Reports the first surface through the host's entry points (once).
    void boot();
    bool booted() const { return booted_; }

    // --- time ---------------------------------------------------------------------
    void advance(double seconds);       // round(seconds × 60) frames
    void frames(int count);
    double time() const;                // engine time (stands still while paused)
    uint64_t frame() const;

    // --- input (each runs the frame(s) that deliver it) ------------------------------
    // A point of the 1024 x 768 reference, as a finger on the glass: through the
    // exact-fit factors only (x × 568/1024, y × 320/768 design points, origin
    // bottom-left, then view pixels), never through a scene's own scale.
    void tapDesign(float x, float y);
    engine::Vec2 designToView(float x, float y) const;
    void tapView(float x, float y);     // view pixels, origin top-left
    void down(float x, float y);
    void move(float x, float y);
    void up(float x, float y);
    void back();
    void pause();                       // the app goes to the background
    void resume();
    void scale(const std::string& text);   // the host's view-scale callback
    void shareDone();                      // the host's share callback
    // The drawing surface is re-created at W x H (the host's re-creation path).
    void surface(int width, int height);

    // --- what happened ----------------------------------------------------------------
    // Captured trace events of one kind ("scene", "host", "audio", …), in order.
    std::vector<nlohmann::ordered_json> events(const std::string& kind) const;
    const std::vector<nlohmann::ordered_json>& allEvents() const;
    void clearEvents();
    // Text of every `log` event, in order.
    std::vector<std::string> logLines() const;

    engine::Scene* runningScene() const;
    // Class of the running scene's first layer child; "" when there is none (for
    // instance while a transition runs).
    std::string runningLayerClass() const;
    // The running scene's node tree in the runner's `dump` format.
    nlohmann::ordered_json nodeTree() const;

    engine::Settings& store() const;
    engine::RecordingHostBridge& host() const;
    const std::string& dataDir() const { return dataDir_; }
    // Saves the last drawn frame (needs a renderer); a `file` event follows.
    bool screenshot(const std::string& path);
    // Draws the running scene once (a renderer without drawEveryFrame).
    void drawFrame();
    engine::RenderBackend* renderer() const;
    engine::HeadlessSurface* drawing() const { return drawing_.get(); }

private:
    void installServices();
    void teardown();

    HarnessOptions options_;
    std::string dataDir_;
    bool ownsDataDir_ = false;
    bool booted_ = false;
    engine::RecordingHostBridge* host_ = nullptr;
    std::unique_ptr<engine::HeadlessSurface> drawing_;
};

}  // namespace pellowin::test
