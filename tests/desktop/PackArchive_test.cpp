// PackArchive_test.cpp — `pellowin --assets pellowin-pack.zip` plays as the folder does,
// and an archive that is damaged is a clear error, never a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/ZipWriter.h"

#if defined(PELLOWIN_HAVE_RUNNER) && defined(PELLOWIN_PACK_ZIP)

namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PackArchive : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::path(testing::TempDir()) /
               ("pellowin-pack-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Exit status of the program run in the test's directory with its own data folder.
    int run(const std::string& name, const std::string& args) {
        const std::string command =
            "cd '" + dir_.string() + "' && '" PELLOWIN_EXECUTABLE "' --data data-" + name +
            " --trace " + name + ".jsonl " + args + " > " + name + ".out 2> " + name + ".err";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    std::string err(const std::string& name) const { return readAll(dir_ / (name + ".err")); }

    // The trace's lines in order, but an HTTP answer and the log lines its handler
    // writes without their time: the loopback socket, not the frame, decides when
    // the answer lands. curl's "after N ms" is left out too.
    std::vector<std::string> comparable(const std::string& name) const {
        static const std::regex elapsed("after [0-9]+ ms");
        std::vector<std::string> lines, answers;
        std::istringstream in(readAll(dir_ / (name + ".jsonl")));
        std::string line;
        bool inAnswer = false;
        while (std::getline(in, line)) {
            auto e = nlohmann::ordered_json::parse(line, nullptr, false);
            const std::string ev = e.is_object() ? e.value("ev", "") : "";
            inAnswer = ev == "http-done" || (inAnswer && ev == "log");
            if (!inAnswer) {
                lines.push_back(line);
                continue;
            }
            e.erase("t");
            e.erase("frame");
            answers.push_back(std::regex_replace(e.dump(), elapsed, "after N ms"));
        }
        lines.insert(lines.end(), answers.begin(), answers.end());
        return lines;
    }

    fs::path dir_;
};

// Into the play area for A: splash, main screen, map, the letter's scene with its
// skeletons, font, particles and sounds; the same pixels drawn from both.
const char* const kTour =
    "5.3 tap 283 299\n"
    "13.6 tap 217 234\n"
    "17 screenshot play.png\n"
    "18 tap 300 200\n"
    "19 tap 100 100\n"
    "20 dump tree.json\n";

TEST_F(PackArchive, TheSameScriptGivesTheSameTraceAndSceneFromTheFolderAndTheArchive) {
    std::ofstream(dir_ / "tour.txt") << kTour;
    const std::string common =
        "--headless --seconds 20.5 --surface 568x320 --seed 5 --script tour.txt ";
    ASSERT_EQ(run("folder", common + "--assets '" PELLOWIN_ASSET_DIR "'"), 0) << err("folder");
    fs::rename(dir_ / "tree.json", dir_ / "folder-tree.json");
    fs::rename(dir_ / "play.png", dir_ / "folder-play.png");
    ASSERT_EQ(run("archive", common + "--assets '" PELLOWIN_PACK_ZIP "'"), 0) << err("archive");
    const std::vector<std::string> folder = comparable("folder"), archive = comparable("archive");
    ASSERT_GT(folder.size(), 100u);
    EXPECT_NE(readAll(dir_ / "folder.jsonl").find("\"name\":\"PlayArea\""), std::string::npos)
        << "the tour should reach the play area";
    ASSERT_EQ(folder.size(), archive.size());
    for (size_t i = 0; i < folder.size(); ++i) EXPECT_EQ(folder[i], archive[i]) << "line " << i;
    EXPECT_EQ(readAll(dir_ / "folder-tree.json"), readAll(dir_ / "tree.json"));
    const std::string play = readAll(dir_ / "play.png");
    EXPECT_GT(play.size(), 1000u);
    EXPECT_TRUE(play == readAll(dir_ / "folder-play.png")) << "the play area draws differently";
}

TEST_F(PackArchive, AnArchiveThatCannotBeReadStopsTheRunWithALine) {
    const std::string pack = readAll(PELLOWIN_PACK_ZIP);
    ASSERT_GT(pack.size(), 1000u);
    ziptest::writeFile((dir_ / "truncated.zip").string(), pack.substr(0, pack.size() / 2));
    ziptest::writeFile((dir_ / "nothing.zip").string(), ziptest::archiveBytes({}));
    struct Case {
        const char* archive;
        const char* says;
    };
    for (const Case& c : {Case{"truncated.zip", "'truncated.zip' is not a readable zip archive"},
                          Case{"nothing.zip", "asset pack 'nothing.zip' is empty"}}) {
        EXPECT_EQ(run("broken", std::string("--headless --seconds 1 --assets ") + c.archive), 1)
            << c.archive;
        EXPECT_NE(err("broken").find(c.says), std::string::npos) << err("broken");
    }
}

// The splash picture's entry states a size its data do not have: the run goes on
// without the picture, with one line that says why.
TEST_F(PackArchive, AnEntryWhoseSizeLiesIsLoggedAndTheRunGoesOn) {
    std::vector<ziptest::Entry> entries;
    for (const auto& f : fs::directory_iterator(PELLOWIN_ASSET_DIR)) {
        const std::string name = f.path().filename().string();
        if (!f.is_regular_file() || name.front() == '.') continue;
        ziptest::Entry e = ziptest::entry(name, readAll(f.path()));
        if (name == "splash_lumora.png") e.statedSize = static_cast<uint32_t>(e.data.size() / 3);
        entries.push_back(std::move(e));
    }
    ziptest::writeFile((dir_ / "lying.zip").string(), ziptest::archiveBytes(entries));
    ASSERT_EQ(run("lying", "--headless --seconds 1 --assets lying.zip"), 0) << err("lying");
    const std::string trace = readAll(dir_ / "lying.jsonl");
    EXPECT_NE(
        trace.find("cannot read picture \\\"splash_lumora.png\\\" (lying.zip:splash_lumora.png)"),
        std::string::npos)
        << err("lying");
}

}  // namespace

#endif
