// assetcheck_test.cpp — the checker on small packs copied from the generated one,
// each spoiled in one way: every spoil must be named, and only a whole pack passes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;

namespace {

const std::string kChecker = std::string(PELLOWIN_BINARY_DIR) + "/tools/assetcheck";
const std::string kList = std::string(PELLOWIN_FIXTURE_DIR) + "/assetcheck/small_list.json";
const char* kFiles[] = {"main_bgi5.png", "Other button.mp3", "Jelly fish.json", "Jelly fish.atlas",
                        "Jelly fish.png", "ToolCompleteParticle.plist", "particle_star.png",
                        "font.fnt", "font_0.png"};

struct ToolRun {
    int status;
    std::string output;
};

ToolRun runChecker(const std::string& args) {
    ToolRun r{-1, ""};
    FILE* p = popen((kChecker + " --quiet-engine " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AssetCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("assetcheck_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* f : kFiles) {
            const fs::path from = fs::path(PELLOWIN_ASSET_DIR) / f;
            if (!fs::exists(from)) GTEST_SKIP() << "no generated pack (build the `assets` target)";
            fs::copy_file(from, dir / f);
        }
    }
    void TearDown() override { fs::remove_all(dir); }
    ToolRun check() { return runChecker("--list '" + kList + "' '" + dir.string() + "'"); }
    fs::path dir;
};

TEST_F(AssetCheckTest, CompletePackPassesWithNothingListed) {
    const ToolRun r = check();
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("5 assets checked, 0 problems, 0 warnings"), std::string::npos) << r.output;
}

struct Spoil {
    const char* what;
    void (*apply)(const fs::path& dir);
    const char* expectedLine;
};

const Spoil kSpoils[] = {
    {"missing picture", [](const fs::path& d) { fs::remove(d / "main_bgi5.png"); }, "main_bgi5.png: missing"},
    {"corrupt picture", [](const fs::path& d) { write(d / "main_bgi5.png", "not a png"); },
     "main_bgi5.png: unreadable picture"},
    {"missing sound", [](const fs::path& d) { fs::remove(d / "Other button.mp3"); }, "Other button.mp3: missing"},
    {"sound that is no mp3", [](const fs::path& d) { write(d / "Other button.mp3", "RIFF...."); },
     "Other button.mp3: unreadable: not an mp3 file"},
    {"missing atlas", [](const fs::path& d) { fs::remove(d / "Jelly fish.atlas"); }, "Jelly fish.atlas: missing"},
    {"missing atlas page", [](const fs::path& d) { fs::remove(d / "Jelly fish.png"); },
     "Jelly fish.atlas: page picture"},
    {"corrupt skeleton", [](const fs::path& d) { write(d / "Jelly fish.json", "{\"bones\": [oops"); },
     "Jelly fish.json: unreadable skeleton"},
    {"animation removed", [](const fs::path& d) {
         std::string j = read(d / "Jelly fish.json");
         const auto at = j.find("\"Animation5\"");
         if (at != std::string::npos) j.replace(at, 12, "\"Animation9\"");
         write(d / "Jelly fish.json", j);
     }, "Jelly fish.json: lacks animation \"Animation5\""},
    {"corrupt plist", [](const fs::path& d) { write(d / "ToolCompleteParticle.plist", "<plist><array/>"); },
     "ToolCompleteParticle.plist: unreadable particle plist"},
    {"missing font page", [](const fs::path& d) { fs::remove(d / "font_0.png"); },
     "font.fnt: font page picture missing or unreadable"},
    {"missing font", [](const fs::path& d) { fs::remove(d / "font.fnt"); }, "font.fnt: missing"},
};

TEST_F(AssetCheckTest, EverySpoilIsNamedAndFailsTheCheck) {
    for (const Spoil& s : kSpoils) {
        SCOPED_TRACE(s.what);
        TearDown();
        SetUp();
        s.apply(dir);
        const ToolRun r = check();
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(s.expectedLine), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("1 problems"), std::string::npos) << r.output;
    }
}

TEST_F(AssetCheckTest, PictureOfAnotherSizeIsOnlyAWarning) {
    fs::copy_file(fs::path(PELLOWIN_ASSET_DIR) / "Setting_2_1.png", dir / "main_bgi5.png",
                  fs::copy_options::overwrite_existing);
    const ToolRun r = check();
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("warning: main_bgi5.png: is "), std::string::npos) << r.output;
}

TEST_F(AssetCheckTest, ParticleWithoutFileStillPassesOnItsEmbeddedTexture) {
    fs::remove(dir / "particle_star.png");
    EXPECT_EQ(check().status, 0);
    std::string plist = read(dir / "ToolCompleteParticle.plist");
    const auto at = plist.find("<key>textureImageData</key><string>");
    ASSERT_NE(at, std::string::npos);
    const auto start = at + 35, end = plist.find("</string>", start);
    plist.replace(start, end - start, "QUJD");   // base64 of bytes that are no image
    write(dir / "ToolCompleteParticle.plist", plist);
    const ToolRun r = check();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("particle texture \"particle_star.png\" missing or unreadable"), std::string::npos)
        << r.output;
}

TEST(AssetCheckUsage, BadArgumentsAndListsExitWithTwo) {
    const std::string list = "--list '" + kList + "' ";
    const struct { std::string args; const char* says; } cases[] = {
        {"", "usage:"},
        {list + "/no/such/dir", "is not a directory"},
        {"--list /no/such/list.json /tmp", "cannot be opened"},
    };
    for (const auto& c : cases) {
        const ToolRun r = runChecker(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

}  // namespace
