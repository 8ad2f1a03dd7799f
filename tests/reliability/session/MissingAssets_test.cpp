// A pack with a tenth of its files gone (a seeded draw), but never the pictures a
// child taps to move on: the game still goes through every screen, without a crash
// or a hang, and names each missing file it tried in the log — once.
#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include <gtest/gtest.h>

#include "support/Harness.h"
#include "tools/monkey/MonkeyRandom.h"

namespace pellowin::reliability {
namespace {

namespace fs = std::filesystem;

bool isStepping(const std::string& name) {
    static const std::set<std::string> keep = {"main_Play.png", "ls_home.png", "back.png", "next.png",
                                               "Setting_2_1.png"};
    return keep.count(name) || name.rfind("ls_Alphabet_", 0) == 0;
}

// Copies the build's pack without about 10 % of its files; returns what was left out.
std::vector<std::string> copyPackWithGaps(const fs::path& to, uint64_t seed) {
    monkey::MonkeyRandom random(seed);
    std::vector<std::string> removed;
    fs::create_directories(to);
    for (const auto& entry : fs::directory_iterator(PELLOWIN_ASSET_DIR)) {
        const std::string name = entry.path().filename().string();
        if (!entry.is_regular_file() || name.front() == '.') continue;
        if (!isStepping(name) && random.chance(0.1)) {
            removed.push_back(name);
            continue;
        }
        fs::copy_file(entry.path(), to / name);
    }
    return removed;
}

TEST(MissingAssets, EveryScreenRunsAndEachMissingFileIsLoggedOnce) {
    char pattern[] = "/tmp/pellowin-gaps-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path pack = fs::path(pattern) / "pack";
    const std::vector<std::string> removed = copyPackWithGaps(pack, 10);
    ASSERT_GT(removed.size(), 50u);

    {
        test::HarnessOptions o;
        o.assetDir = pack.string();
        test::Harness h(o);
        h.advance(6);
        h.tapDesign(511, 50);        // play → the map
        h.advance(11);
        h.tapDesign(391, 206);       // letter A → the play area
        h.advance(4);
        for (int word = 0; word < 5; ++word) {   // into B
            h.tapDesign(991, 173);
            h.advance(2.6);
        }
        h.tapDesign(60, 703);        // home → the map
        h.advance(9);
        h.back();                    // → the main screen
        h.advance(5);

        std::vector<std::string> scenes;
        for (const auto& e : h.events("scene")) scenes.push_back(e["name"]);
        for (const char* screen : {"MainScreen", "LevelScreen", "PlayArea"})
            EXPECT_GE(std::count(scenes.begin(), scenes.end(), screen), 1) << screen;
        EXPECT_EQ(h.runningLayerClass(), "MainScreen");

        // Only the engine's lines that report the absence: the load record names atlases
        // too, and the game asserts on every skeleton load that finds no data.
        std::map<std::string, int> mentions;
        for (const std::string& line : h.logLines()) {
            if (line.find("not found") == std::string::npos) continue;
            if (line.rfind("Assert failed: ", 0) == 0) continue;
            for (const std::string& name : removed)
                if (line.find(name) != std::string::npos) mentions[name] += 1;
        }
        EXPECT_FALSE(mentions.empty()) << "some missing file was asked for";
        // Each missing file is named once in the run, however many scenes ask for it.
        for (const auto& [name, count] : mentions) EXPECT_EQ(count, 1) << name;
    }
    fs::remove_all(pattern);
}

}  // namespace
}  // namespace pellowin::reliability
