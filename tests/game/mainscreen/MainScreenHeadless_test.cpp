// MainScreenHeadless_test.cpp — the main screen inside the built `pellowin
// --headless` program: the script's taps reach it through the runner's surface, the
// desktop plays the host's share sheet, and play leads to the letter map.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

const fs::path kProgram = fs::path(PELLOWIN_BINARY_DIR) / "desktop" / "pellowin";

struct HeadlessRun {
    int status = -1;
    std::string out;
    std::vector<nlohmann::json> trace;
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs `script` for `seconds` on a 568 x 320 surface (one pixel per design point,
// cheap to draw) in a fresh directory.
HeadlessRun runScript(const fs::path& dir, const std::string& script, double seconds) {
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    const std::string command = "cd '" + dir.string() + "' && '" + kProgram.string() +
                                "' --headless --seconds " + std::to_string(seconds) +
                                " --surface 568x320 --script script.txt --trace trace.jsonl --data data"
                                " --assets '" PELLOWIN_ASSET_DIR "' > out.txt 2> err.txt";
    HeadlessRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = readFile(dir / "out.txt");
    std::ifstream trace(dir / "trace.jsonl");
    for (std::string line; std::getline(trace, line);) run.trace.push_back(nlohmann::json::parse(line));
    return run;
}

size_t count(const HeadlessRun& run, const std::string& ev, const std::string& field, const std::string& value) {
    size_t n = 0;
    for (const auto& e : run.trace) n += e["ev"] == ev && e.value(field, "") == value;
    return n;
}

class MainScreenHeadless : public testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kProgram)) GTEST_SKIP() << "build the pellowin target first";
        dir_ = fs::path(testing::TempDir()) /
               ("pellowin-main-" + std::to_string(::getpid()) + "-" +
                std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

}  // namespace

// The share button lands at reference (60, 570): view pixels (33, 82).
TEST_F(MainScreenHeadless, ShareSavesThePictureAndTheDesktopAnswers) {
    const HeadlessRun run = runScript(dir_, "6.0 tap 33 82\n", 6.5);
    ASSERT_EQ(run.status, 0);
    const fs::path picture = fs::canonical(dir_) / "data" / "Image_Save.png";
    EXPECT_TRUE(fs::exists(picture));
    EXPECT_NE(run.out.find("Image_Save.png"), std::string::npos) << run.out;
    EXPECT_EQ(count(run, "host", "method", "SaveImageAndroidJNI"), 1u);
    EXPECT_EQ(count(run, "log", "text", "Sharing Done"), 1u) << "the share callback came back";
}

// The play button lands at reference (511, 50) standing on its bottom edge.
TEST_F(MainScreenHeadless, PlayLeadsToTheLetterMapThroughTheIris) {
    const HeadlessRun run = runScript(dir_, "5.5 tap 283 275\n", 7.2);
    ASSERT_EQ(run.status, 0);
    std::vector<std::string> scenes;
    for (const auto& e : run.trace)
        if (e["ev"] == "scene") scenes.push_back(e["name"]);
    EXPECT_EQ(scenes, (std::vector<std::string>{"SplashScreen", "MainScreen", "IrisTransition",
                                                "LevelScreen"}));
}
