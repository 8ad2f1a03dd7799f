// HeadlessRun_test.cpp — end-to-end runs of the built `pellowin --headless`.
//
// Each test runs the real program in a fresh directory with a script and reads back
// what it left: exit status, the trace file, screenshots and node-tree dumps.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#ifdef PELLOWIN_HAVE_RUNNER

namespace fs = std::filesystem;
using nlohmann::ordered_json;

namespace {

struct RunResult {
    int status = -1;
    std::string out, err;
    std::vector<ordered_json> trace;
    bool traceValid = true;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class HeadlessRun : public testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) /
               ("pellowin-run-" + std::to_string(::getpid()) + "-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path path(const std::string& name) const { return dir_ / name; }

    void writeScript(const std::string& text) { std::ofstream(path("script.txt")) << text; }

    // Runs the program with `args` (the data dir and trace file are added); the trace
    // is read back unless `readTrace` is false (a device such as /dev/full).
    RunResult run(const std::string& args, const std::string& traceName = "trace.jsonl",
                  bool readTrace = true) {
        RunResult r;
        const std::string command = "cd '" + dir_.string() + "' && '" PELLOWIN_EXECUTABLE
                                    "' --data data --trace '" + traceName + "' " + args +
                                    " > out.txt 2> err.txt";
        const int raw = std::system(command.c_str());
        r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        r.out = readFile(path("out.txt"));
        r.err = readFile(path("err.txt"));
        if (!readTrace) return r;
        std::ifstream trace(path(traceName));
        std::string line;
        while (std::getline(trace, line)) {
            auto event = ordered_json::parse(line, nullptr, false);
            if (event.is_discarded() || !event.is_object()) r.traceValid = false;
            else r.trace.push_back(std::move(event));
        }
        return r;
    }

    static std::vector<ordered_json> ofKind(const RunResult& r, const std::string& ev) {
        std::vector<ordered_json> out;
        for (const auto& e : r.trace)
            if (e.value("ev", "") == ev) out.push_back(e);
        return out;
    }

    // Width and height from a PNG's IHDR chunk; {0, 0} when it is not a PNG.
    std::pair<int, int> pngSize(const std::string& name) const {
        std::string bytes = readFile(path(name));
        if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
        auto be32 = [&](size_t at) {
            return (static_cast<unsigned char>(bytes[at]) << 24) |
                   (static_cast<unsigned char>(bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(bytes[at + 2]) << 8) |
                   static_cast<unsigned char>(bytes[at + 3]);
        };
        return {be32(16), be32(20)};
    }

    fs::path dir_;
};

}  // namespace

TEST_F(HeadlessRun, CleanRunWritesAWellFormedTraceAndExitsZero) {
    RunResult r = run("--headless --seconds 3");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_TRUE(r.traceValid);
    ASSERT_FALSE(r.trace.empty());
    double lastT = 0;
    for (const auto& e : r.trace) {
        ASSERT_TRUE(e.contains("t") && e.contains("frame") && e.contains("ev")) << e.dump();
        auto it = e.begin();
        EXPECT_EQ(it.key(), "t");
        EXPECT_EQ((++it).key(), "frame");
        EXPECT_EQ((++it).key(), "ev");
        const double t = e["t"].get<double>();
        EXPECT_GE(t, lastT - 1e-9) << "time goes backwards at " << e.dump();
        lastT = t;
    }
    EXPECT_LE(lastT, 3.0 + 1e-9);
    EXPECT_FALSE(ofKind(r, "scene").empty()) << "no scene became the running scene";
    EXPECT_TRUE(fs::exists(path("data/settings.db")));
    EXPECT_NE(r.out.find("trace.jsonl"), std::string::npos);
}

TEST_F(HeadlessRun, MalformedScriptStopsBeforeAnythingRuns) {
    writeScript("0.5 tap 100 100\n1 wiggle\n2 back\n");
    RunResult r = run("--headless --seconds 3 --script script.txt");
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("wiggle"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(path("trace.jsonl")));
    EXPECT_FALSE(fs::exists(path("data")));
}

TEST_F(HeadlessRun, BadCommandLineIsRefused) {
    for (const char* args : {"--headless", "--headless --seconds 1 --surface 12", "--bogus"}) {
        RunResult r = run(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.err.find("usage"), std::string::npos) << args;
    }
}

struct RefusedRun {
    std::string args;
    int status;
    const char* says;
};

TEST_F(HeadlessRun, WhatCannotRunIsAClearErrorNotABlackRun) {
    fs::create_directories(path("empty-pack"));
    fs::create_directories(path("a-directory"));
    // Longer than PATH_MAX (4096) in parts the system would take one by one; under a
    // plain file, so that nothing of it is ever made.
    std::ofstream(path("a-file")) << "x";
    std::string longPath = "a-file";
    while (longPath.size() <= 4200) longPath += "/" + std::string(200, 'p');
    const RefusedRun cases[] = {
        {"--headless --seconds 1 --assets no-such-pack", 1, "no asset pack at 'no-such-pack'"},
        {"--headless --seconds 1 --assets empty-pack", 1, "asset pack 'empty-pack' is empty"},
        {"--headless --seconds 1 --script a-directory", 2, "a-directory': it is a directory"},
        {"--headless --seconds 1e300", 2, "--seconds needs a number from 0 to 1000000"},
        {"--headless --seconds nan", 2, "--seconds needs a number"},
        // The command line is good, the file system refuses: set-up failures.
        {"--headless --seconds 1 --trace no-such-dir/trace.jsonl", 1,
         "cannot write the trace to 'no-such-dir/trace.jsonl'"},
        {"--headless --seconds 1 --data " + std::string(300, 'd'), 1,
         "as the writable directory: File name too long"},
        {"--headless --seconds 1 --data " + longPath, 1,
         "characters)' as the writable directory: File name too long"},
        {"--headless --seconds 1 --assets " + std::string(300, 'a'), 1,
         "File name too long); pass --assets DIR"},
    };
    for (const RefusedRun& c : cases) {
        RunResult r = run(c.args);
        EXPECT_EQ(r.status, c.status) << c.args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << c.args << "\n" << r.err;
    }
}

// The loopback endpoint refuses every hit, and each refusal prints an error: one line
// at start says that this is on purpose.
TEST_F(HeadlessRun, ALoopbackAnalyticsEndpointIsSaidOnceAtStart) {
    for (const std::string endpoint : {"", "http://localhost:9/collect"}) {
        RunResult r = run("--headless --seconds 1" +
                          (endpoint.empty() ? std::string() : " --analytics-endpoint " + endpoint));
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string shown = endpoint.empty() ? "http://127.0.0.1:9/collect" : endpoint;
        const std::string note =
            "pellowin: analytics hits go to " + shown + " on this machine, on purpose";
        const size_t at = r.err.find(note);
        ASSERT_NE(at, std::string::npos) << r.err;
        EXPECT_EQ(r.err.find(note, at + 1), std::string::npos) << "once";
        const size_t refused = r.err.find("Couldn't connect");
        if (refused != std::string::npos) {
            EXPECT_LT(at, refused) << "said before the first refusal";
        }
    }
}

// /dev/full takes the file open and refuses every write, as a full disk does.
TEST_F(HeadlessRun, ATraceThatCannotBeWrittenInFullFailsTheRun) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    RunResult r = run("--headless --seconds 1", "/dev/full", false);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("the trace '/dev/full' could not be written in full"), std::string::npos)
        << r.err;
    EXPECT_EQ(r.out.find("Trace: "), std::string::npos) << r.out;
}

TEST_F(HeadlessRun, HelpScriptDescribesTheLanguageTheTraceAndTheEndpoint) {
    RunResult r = run("--help-script");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* word : {"tap X Y", "screenshot FILE", "dump FILE", "store TYPE KEY VALUE",
                             "PELLOWIN_ANALYTICS_ENDPOINT", "notification"})
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    RunResult usage = run("--help");
    EXPECT_NE(usage.out.find("--help-script"), std::string::npos) << usage.out;
}

TEST_F(HeadlessRun, ScriptInputIsTracedOnceEachAtItsTime) {
    writeScript(
        "0.5 tap 100 200\n"
        "1 pause\n"
        "1.5 resume\n"
        "2 scale 91\n"
        "2.5 back\n");
    RunResult r = run("--headless --seconds 3 --script script.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> kinds;
    for (const auto& e : ofKind(r, "input")) kinds.push_back(e.value("kind", ""));
    EXPECT_EQ(kinds, (std::vector<std::string>{"touch-began", "touch-ended", "pause", "resume",
                                               "scale", "back"}));
    auto inputs = ofKind(r, "input");
    ASSERT_EQ(inputs.size(), 6u);
    EXPECT_NEAR(inputs[0]["t"].get<double>(), 0.5, 0.02);
    EXPECT_EQ(inputs[0]["x"], 100);
    EXPECT_EQ(inputs[0]["y"], 200);
    EXPECT_EQ(inputs[1]["frame"].get<int>(), inputs[0]["frame"].get<int>() + 1);
    // Paused, the engine's clock stands still: resume is traced at pause's time.
    EXPECT_NEAR(inputs[3]["t"].get<double>(), inputs[2]["t"].get<double>(), 0.02);
}

TEST_F(HeadlessRun, StoreCommandWritesAndFlushesTheSharedStore) {
    writeScript("0.5 store float Scale_Ratio 0.92\n0.5 store string Note hello there\n");
    RunResult r = run("--headless --seconds 1 --script script.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    bool sawSet = false, sawFlushAfter = false;
    for (const auto& e : ofKind(r, "store")) {
        if (e.value("op", "") == "set" && e.value("key", "") == "Note") {
            sawSet = true;
            EXPECT_EQ(e["value"], "hello there");
        } else if (sawSet && e.value("op", "") == "flush") {
            sawFlushAfter = true;
        }
    }
    EXPECT_TRUE(sawSet);
    EXPECT_TRUE(sawFlushAfter);
}

TEST_F(HeadlessRun, ScreenshotAndDumpFollowTheSurface) {
    writeScript(
        "1 screenshot first.png\n"
        "1 dump first.json\n"
        "1.5 surface 800 480\n"
        "2 screenshot second.png\n");
    RunResult r = run("--headless --seconds 2 --surface 568x320 --script script.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(pngSize("first.png"), std::make_pair(568, 320));
    EXPECT_EQ(pngSize("second.png"), std::make_pair(800, 480));
    auto files = ofKind(r, "file");
    ASSERT_EQ(files.size(), 2u);
    EXPECT_NE(files[0].value("path", "").find("first.png"), std::string::npos);

    auto tree = ordered_json::parse(readFile(path("first.json")), nullptr, false);
    ASSERT_TRUE(tree.is_object());
    std::vector<std::string> keys;
    for (auto it = tree.begin(); it != tree.end(); ++it) keys.push_back(it.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"class", "file", "text", "pos", "anchor", "scale",
                                              "rotation", "opacity", "color", "visible", "z",
                                              "size", "box", "actions", "children"}));
    auto surfaces = ofKind(r, "input");
    ASSERT_EQ(surfaces.size(), 1u);
    EXPECT_EQ(surfaces[0]["kind"], "surface");
    EXPECT_EQ(surfaces[0]["x"], 800);
}

TEST_F(HeadlessRun, FailedProbeMakesTheRunUnclean) {
    writeScript("0.5 dump no/such/dir/tree.json\n");
    RunResult r = run("--headless --seconds 1 --script script.txt");
    EXPECT_EQ(r.status, 1);
}

TEST_F(HeadlessRun, AnalyticsEndpointOptionReachesTheGame) {
    // Port 1 on loopback: refused at once, nothing leaves the machine.
    RunResult r = run("--headless --seconds 3 --analytics-endpoint http://127.0.0.1:1/probe");
    ASSERT_EQ(r.status, 0) << r.err;
    auto sent = ofKind(r, "http");
    if (sent.empty()) GTEST_SKIP() << "no screen sent an analytics hit within 3 s";
    for (const auto& e : sent)
        EXPECT_EQ(e.value("url", "").rfind("http://127.0.0.1:1/probe", 0), 0u) << e.dump();
}

TEST_F(HeadlessRun, SameSeedSameSession) {
    writeScript("0.5 tap 300 300\n1 tap 600 400\n");
    RunResult a = run("--headless --seconds 2.5 --seed 7 --script script.txt", "a.jsonl");
    fs::remove_all(path("data"));
    RunResult b = run("--headless --seconds 2.5 --seed 7 --script script.txt", "b.jsonl");
    ASSERT_EQ(a.status, 0) << a.err;
    ASSERT_EQ(b.status, 0) << b.err;
    // HTTP answers arrive when the loopback socket answers, not on a frame boundary:
    // an answer and the log lines its handler writes are compared without their time,
    // the rest in order with it. (With frames drawn in a few milliseconds the answer
    // may land a frame or two later, or after the run.) curl's error text says how many
    // milliseconds the refusal took; that number is left out too.
    struct Split {
        std::vector<ordered_json> frameBound, answers;
    };
    static const std::regex elapsed("after [0-9]+ ms");
    auto split = [](const RunResult& r) {
        Split out;
        bool inAnswer = false;
        for (ordered_json e : r.trace) {
            const std::string ev = e.value("ev", "");
            inAnswer = ev == "http-done" || (inAnswer && ev == "log");
            if (!inAnswer) {
                out.frameBound.push_back(std::move(e));
                continue;
            }
            e.erase("t");
            e.erase("frame");
            if (ev == "log") e["text"] = std::regex_replace(e.value("text", ""), elapsed, "after N ms");
            if (ev == "http-done" && e.contains("error") && e["error"].is_string())
                e["error"] =
                    std::regex_replace(e["error"].get<std::string>(), elapsed, "after N ms");
            out.answers.push_back(std::move(e));
        }
        return out;
    };
    // A run may also end before the answer comes: what both saw must agree.
    Split sa = split(a), sb = split(b);
    EXPECT_EQ(sa.frameBound, sb.frameBound);
    const size_t both = std::min(sa.answers.size(), sb.answers.size());
    sa.answers.resize(both);
    sb.answers.resize(both);
    EXPECT_EQ(sa.answers, sb.answers);
}

// DISPLAY naming no X server: SDL would start a driver that shows nothing and the
// game would play unseen. The window path says so and stops (timeout: a generous
// guard, should a display answer after all).
TEST_F(HeadlessRun, AWindowWithNoDisplayAnsweringIsRefused) {
    if (std::system("command -v timeout >/dev/null") != 0) GTEST_SKIP() << "no timeout(1)";
    const std::string command = "cd '" + dir_.string() +
                                "' && env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY "
                                "DISPLAY=:93 timeout 60 '" PELLOWIN_EXECUTABLE
                                "' --data data > out.txt 2> err.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw));
    EXPECT_EQ(WEXITSTATUS(raw), 1);
    const std::string err = readFile(path("err.txt"));
    EXPECT_NE(err.find("pellowin: no display answers (DISPLAY=:93"), std::string::npos) << err;
    EXPECT_NE(err.find("run headless (--headless --seconds N) or under xvfb-run"),
              std::string::npos)
        << err;
}

// The example script the README names: it must keep visiting what it says it visits.
class ShippedTour : public HeadlessRun {};

TEST_F(ShippedTour, VisitsEveryScreenAndLeavesItsPictures) {
    RunResult r = run("--headless --seconds 26 --script '" PELLOWIN_SOURCE_DIR "/docs/tour.txt'");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> scenes;
    for (const auto& e : ofKind(r, "scene")) scenes.push_back(e.value("name", ""));
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen", "MainScreen", "IrisTransition",
                                                "LevelScreen", "IrisTransition", "PlayArea",
                                                "PlayArea", "TransitionFade", "LevelScreen"}));
    for (const char* picture :
         {"tour-1-main-screen.png", "tour-2-letter-map.png", "tour-3-airplane.png",
          "tour-4-ant.png", "tour-5-back-on-the-map.png"})
        EXPECT_EQ(pngSize(picture), std::make_pair(1136, 640)) << picture;
    EXPECT_NE(readFile(path("tour-4-ant.json")).find("\"A for Ant\""), std::string::npos);
}

#endif  // PELLOWIN_HAVE_RUNNER
