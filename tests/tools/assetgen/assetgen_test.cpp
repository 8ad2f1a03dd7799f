// assetgen_test.cpp — the generator is incremental and deterministic: on a copy of
// the generated pack an unchanged run makes nothing, a deleted output is made again
// with the same bytes, and a list naming an asset it has no recipe for is refused.
// An override folder's files reach the pack and pass the checker; a changed one is
// copied again, a removed one gives the generated file back.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

// The tests run the Python generator on a temporary copy of the generated pack, so the shared pack
// is never the output folder. They judge a run by its exit status, by the counts it prints and by
// comparing file bytes before and after. The override tests add a second folder of replacements,
// build it into the copy and, in two of them, hand the result to the checker. Tests that need the
// pack are skipped when its manifest is absent.
const std::string kGenerator = std::string(PELLOWIN_SOURCE_DIR) + "/tools/assetgen/assetgen.py";
const std::string kChecker = std::string(PELLOWIN_BINARY_DIR) + "/tools/assetcheck";
const fs::path kReplacements = fs::path(PELLOWIN_FIXTURE_DIR) / "assetcheck" / "replacements";

using testsupport::ToolRun;
using testsupport::runTool;

// The text in extra goes to the shell as it stands, so callers quote paths in it themselves.
ToolRun generate(const fs::path& out, const std::string& extra = "") {
    return runTool("python3 '" + kGenerator + "' --jobs 2 --out '" + out.string() + "' " + extra);
}

// A missing file reads as an empty string, so a test that compares contents has to check
// separately that the file exists.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Holds a full copy of the pack that a test may damage freely. When the pack is absent, copy stays
// an empty path and TearDown has nothing to remove.
class AssetGenTest : public ::testing::Test {
protected:
    void SetUp() override {
        const fs::path pack = PELLOWIN_ASSET_DIR;
        if (!fs::exists(pack / ".assetgen-manifest.json")) GTEST_SKIP() << "no generated pack";
        // The name holds the process id but no test name, so tests of one process use the same
        // folder in turn; clearing it first keeps them independent.
        copy = fs::temp_directory_path() / ("assetgen_" + std::to_string(::getpid()));
        fs::remove_all(copy);
        // Without the recursive option the files in subfolders would be left behind.
        fs::copy(pack, copy, fs::copy_options::recursive);
    }
    void TearDown() override { fs::remove_all(copy); }
    fs::path copy;
};

TEST_F(AssetGenTest, UnchangedPackRunsNoJob) {
    const ToolRun r = generate(copy);
    EXPECT_EQ(r.status, 0) << r.output;
    // The total after "of" is left out, so the test does not change when the list grows.
    EXPECT_NE(r.output.find("assetgen: 0 of "), std::string::npos) << r.output;
}

TEST_F(AssetGenTest, DeletedOutputsAreMadeAgainIdentically) {
    const char* victims[] = {"iphnbackground_10_4.png", "Jelly fish.json", "vocal_3_2.mp3", "font.fnt",
                             "ToolCompleteParticle.plist"};
    std::vector<std::string> before;
    for (const char* v : victims) {
        // The bytes must be taken before the file goes, as they are what the new output is
        // compared with.
        before.push_back(read(copy / v));
        fs::remove(copy / v);
    }
    const ToolRun r = generate(copy);
    EXPECT_EQ(r.status, 0) << r.output;
    // Five deleted files must cost exactly five jobs, so a change to the victims list changes this
    // number as well.
    EXPECT_NE(r.output.find("assetgen: 5 of "), std::string::npos) << r.output;
    for (size_t i = 0; i < before.size(); ++i) {
        SCOPED_TRACE(victims[i]);
        // Stops here if the file was not made again, before its contents are compared.
        ASSERT_TRUE(fs::exists(copy / victims[i]));
        EXPECT_EQ(read(copy / victims[i]), before[i]);
    }
}

TEST_F(AssetGenTest, ListNamingAnUnknownAssetIsRefused) {
    const fs::path list = copy / "list.json";
    std::string text = read(fs::path(PELLOWIN_SOURCE_DIR) / "tools/assetlist.json");
    const auto at = text.find("\"assets\": [");
    ASSERT_NE(at, std::string::npos);
    // 11 is the length of the searched text, so the new entry lands right after the bracket. Its
    // closing comma relies on another entry following it.
    text.insert(at + 11, "\n  {\"kind\": \"picture\", \"name\": \"no_such_picture.png\"},");
    std::ofstream(list) << text;
    const ToolRun r = generate(copy, "--list '" + list.string() + "'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("no recipe for no_such_picture.png"), std::string::npos) << r.output;
}

// Works without a pack. The second run changes two letters by their place in the alphabet, 1 for A
// and 15 for O. Both must be reported with what is said and what was expected, which leaves 24 of
// 26.
TEST(AssetGenLetterNames, DefaultVoiceSaysEveryNameAsTheLetterAndAMisspellingIsNamed) {
    ToolRun r = runTool("python3 '" + kGenerator + "' --check-letters");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("says 26 of 26 letter names as the letter"), std::string::npos) << r.output;
    // "Eye" is the name of I; "Ohh" is read out letter by letter.
    r = runTool("python3 '" + kGenerator + "' --check-letters --say-letter 1=Eye --say-letter 15=Ohh");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("A: \"Eye, for\" is said AY F AO R, the name is EY F AO R"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("O: \"Ohh!\" is said OW EY CH EY CH, the name is OW"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("says 24 of 26"), std::string::npos) << r.output;
}

// Adds an override folder next to the copy, not inside it, so the replacements do not lie in the
// generator's output folder.
class OverrideTest : public AssetGenTest {
protected:
    void SetUp() override {
        AssetGenTest::SetUp();
        // A skip in the base SetUp returns from that function alone. Going on would build the path
        // from an empty copy, giving a folder named _override in the working directory.
        if (IsSkipped()) return;
        overrides = copy.string() + "_override";
        fs::remove_all(overrides);
        fs::create_directories(overrides);
    }
    void TearDown() override {
        fs::remove_all(overrides);
        AssetGenTest::TearDown();
    }
    void place(const char* name, const char* fixture) {
        fs::copy_file(kReplacements / fixture, overrides / name, fs::copy_options::overwrite_existing);
    }
    ToolRun build() { return generate(copy, "--override '" + overrides.string() + "'"); }
    // Passes no list, so the checker uses its default, and names the override folder although
    // build has already put the files into the pack.
    ToolRun checkPack() {
        return runTool("'" + kChecker + "' --quiet-engine --override '" + overrides.string() + "' '" +
                       copy.string() + "'");
    }
    fs::path overrides;
};

TEST_F(OverrideTest, ReplacedPictureAndVoiceReachThePackAndPass) {
    // Read before the build, which puts the replacements under these same names.
    const std::string picture = read(copy / "main_Play.png"), voice = read(copy / "fullvocal_1_1.mp3");
    place("main_Play.png", "main_Play.png");
    place("fullvocal_1_1.mp3", "fullvocal_1_1.mp3");
    ToolRun r = build();
    EXPECT_EQ(r.status, 0) << r.output;
    // Copying a replacement is not a generator job: the job count stays 0 and overrides have a
    // count of their own.
    EXPECT_NE(r.output.find("assetgen: 0 of "), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("2 of 2 overrides copied"), std::string::npos) << r.output;
    EXPECT_EQ(read(copy / "main_Play.png"), read(kReplacements / "main_Play.png"));
    EXPECT_EQ(read(copy / "fullvocal_1_1.mp3"), read(kReplacements / "fullvocal_1_1.mp3"));
    // The generated bytes must survive under .generated while the pack holds the replacement.
    EXPECT_EQ(read(copy / ".generated" / "main_Play.png"), picture);
    EXPECT_EQ(read(copy / ".generated" / "fullvocal_1_1.mp3"), voice);

    r = checkPack();
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(" 0 problems, 0 warnings"), std::string::npos) << r.output;
    // With nothing changed since the first build, neither override may be copied again.
    r = build();
    EXPECT_NE(r.output.find("0 of 2 overrides copied"), std::string::npos) << r.output;
}

TEST_F(OverrideTest, ChangedOverrideIsCopiedAgainAndRemovedOneGivesTheGeneratedFileBack) {
    const std::string voice = read(copy / "fullvocal_1_1.mp3");
    place("fullvocal_1_1.mp3", "fullvocal_1_1.mp3");
    ASSERT_EQ(build().status, 0);
    // Same name, other content: the generator has to notice the change although the set of
    // overrides is the same.
    place("fullvocal_1_1.mp3", "silent.mp3");
    ToolRun r = build();
    EXPECT_NE(r.output.find("1 of 1 overrides copied"), std::string::npos) << r.output;
    EXPECT_EQ(read(copy / "fullvocal_1_1.mp3"), read(kReplacements / "silent.mp3"));
    r = checkPack();
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("fullvocal_1_1.mp3: silent"), std::string::npos) << r.output;

    fs::remove(overrides / "fullvocal_1_1.mp3");
    r = build();
    EXPECT_EQ(r.status, 0) << r.output;
    // Giving the generated file back counts as one job. Afterwards the pack holds the first bytes
    // again and the copy kept aside is gone.
    EXPECT_NE(r.output.find("assetgen: 1 of "), std::string::npos) << r.output;
    EXPECT_EQ(read(copy / "fullvocal_1_1.mp3"), voice);
    EXPECT_FALSE(fs::exists(copy / ".generated" / "fullvocal_1_1.mp3"));
}

TEST_F(OverrideTest, FileOfAnUnknownNameIsReportedAndNotCopied) {
    // Differs from the pack's main_Play.png just in the case of one letter. The generator reports
    // it and still exits with 0, whereas the checker treats such a file as a problem.
    place("main_play.png", "main_Play.png");
    const ToolRun r = build();
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("override main_play.png is not a file of the pack"), std::string::npos) << r.output;
    EXPECT_FALSE(fs::exists(copy / "main_play.png"));
}

}  // namespace
