// assetgen_test.cpp — the generator is incremental and deterministic: on a copy of
// the generated pack an unchanged run makes nothing, a deleted output is made again
// with the same bytes, and a list naming an asset it has no recipe for is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

const std::string kGenerator = std::string(PELLOWIN_SOURCE_DIR) + "/tools/assetgen/assetgen.py";

struct ToolRun {
    int status;
    std::string output;
};

ToolRun generate(const fs::path& out, const std::string& extra = "") {
    ToolRun r{-1, ""};
    FILE* p = popen(("python3 '" + kGenerator + "' --jobs 2 --out '" + out.string() + "' " + extra + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    const int raw = pclose(p);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class AssetGenTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path pack = PELLOWIN_ASSET_DIR;
        if (!fs::exists(pack / ".assetgen-manifest.json")) GTEST_SKIP() << "no generated pack";
        copy = fs::temp_directory_path() / ("assetgen_" + std::to_string(::getpid()));
        fs::remove_all(copy);
        fs::copy(pack, copy, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(copy); }
    fs::path copy;
};

TEST_F(AssetGenTest, UnchangedPackRunsNoJob) {
    const ToolRun r = generate(copy);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("assetgen: 0 of "), std::string::npos) << r.output;
}

TEST_F(AssetGenTest, DeletedOutputsAreMadeAgainIdentically) {
    const char* victims[] = {"iphnbackground_10_4.png", "Jelly fish.json", "vocal_3_2.mp3", "font.fnt",
                             "ToolCompleteParticle.plist"};
    std::vector<std::string> before;
    for (const char* v : victims) {
        before.push_back(read(copy / v));
        fs::remove(copy / v);
    }
    const ToolRun r = generate(copy);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("assetgen: 5 of "), std::string::npos) << r.output;
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(victims[i]);
        ASSERT_TRUE(fs::exists(copy / victims[i]));
        EXPECT_EQ(read(copy / victims[i]), before[i]);
    }
}

TEST_F(AssetGenTest, ListNamingAnUnknownAssetIsRefused) {
    const fs::path list = copy / "list.json";
    std::string text = read(fs::path(PELLOWIN_SOURCE_DIR) / "tools/assetlist.json");
    const auto at = text.find("\"assets\": [");
    ASSERT_NE(at, std::string::npos);
    text.insert(at + 11, "\n  {\"kind\": \"picture\", \"name\": \"no_such_picture.png\"},");
    std::ofstream(list) << text;
    const ToolRun r = generate(copy, "--list '" + list.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("no recipe for no_such_picture.png"), std::string::npos) << r.output;
}

}  // namespace
