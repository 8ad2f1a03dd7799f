// assetcheck_test.cpp — the checker on small packs copied from the generated one,
// each spoiled in one way: every spoil must be named, and only a whole pack passes.
// Then an artist's override folder over such a pack: replacements that fit pass, and
// each one that does not (far off its size, undecodable, silent, lacking an
// animation, misnamed) is named with the reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

// Each fixture test copies a few generated files into a temporary folder, changes them or the
// override folder beside them, runs the checker binary through a shell and judges it by exit
// status and by pieces of its printed text. Status 0 covers warnings too, 1 means a problem was
// found and 2 means the arguments or the list could not be used. The table-driven tests rebuild
// their folders by hand before each row, so that a row sees just its own change. Without a
// generated pack the fixtures skip their tests.
const std::string kChecker = std::string(PELLOWIN_BINARY_DIR) + "/tools/assetcheck";
const std::string kList = std::string(PELLOWIN_FIXTURE_DIR) + "/assetcheck/small_list.json";
const std::string kOverrideList = std::string(PELLOWIN_FIXTURE_DIR) + "/assetcheck/override_list.json";
const fs::path kReplacements = fs::path(PELLOWIN_FIXTURE_DIR) / "assetcheck" / "replacements";
// Nine files, yet the checker is expected to count 5 assets: a companion file is reported under
// the asset that uses it. Removing font_0.png, for example, gives a line that starts with
// font.fnt.
const char* kFiles[] = {"main_bgi5.png", "Other button.mp3", "Jelly fish.json", "Jelly fish.atlas",
                        "Jelly fish.png", "ToolCompleteParticle.plist", "particle_star.png",
                        "font.fnt", "font_0.png"};

using testsupport::ToolRun;

// The shell receives args unchanged, so callers put paths in single quotes themselves. Output
// holds stderr as well as stdout, so the tests can look for a message without knowing which stream
// it went to.
ToolRun runChecker(const std::string& args) { return testsupport::runTool(kChecker + " --quiet-engine " + args); }

// Replaces the whole content of an existing file. The stream is a temporary, so it is flushed and
// closed when the statement ends, before the checker can read the file.
void write(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// Returns the bytes unchanged. A file that cannot be opened gives an empty string, so a caller
// that searches the text gets npos.
std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Gives each test its own complete pack in dir. SetUp starts from an empty folder whatever was
// there before, which is what lets a test call TearDown and SetUp again in the middle of its body.
class AssetCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time in separate
        // processes out of each other's folders.
        dir = fs::temp_directory_path() / ("assetcheck_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* f : kFiles) {
            const fs::path from = fs::path(PELLOWIN_ASSET_DIR) / f;
            // Skipping leaves SetUp at once and the test body does not run; TearDown still does
            // and removes the partly filled folder.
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

// One way to damage a pack. The lambdas capture nothing, so they convert to the plain function
// pointer and get the folder as an argument. The expected text is searched for within the output
// and may be just the beginning of a line.
struct Spoil {
    const char* what;
    void (*apply)(const fs::path& dir);
    const char* expectedLine;
};

// Each row must lead to exactly one problem, because the test also looks at the total. Removing
// the atlas, for instance, has to be reported once and not a second time through the skeleton.
const Spoil kSpoils[] = {
    {"missing picture", [](const fs::path& d) { fs::remove(d / "main_bgi5.png"); }, "main_bgi5.png: missing"},
    {"corrupt picture", [](const fs::path& d) { write(d / "main_bgi5.png", "not a png"); },
     "main_bgi5.png: unreadable picture"},
    {"missing sound", [](const fs::path& d) { fs::remove(d / "Other button.mp3"); }, "Other button.mp3: missing"},
    {"sound that is no mp3", [](const fs::path& d) { write(d / "Other button.mp3", "RIFF...."); },
     "Other button.mp3: unreadable: not a decodable sound"},
    {"silent sound", [](const fs::path& d) {
         // The pack already holds a file of this name, and without overwrite_existing copy_file
         // would throw.
         fs::copy_file(kReplacements / "silent.mp3", d / "Other button.mp3", fs::copy_options::overwrite_existing);
     }, "Other button.mp3: silent"},
    {"missing atlas", [](const fs::path& d) { fs::remove(d / "Jelly fish.atlas"); }, "Jelly fish.atlas: missing"},
    {"missing atlas page", [](const fs::path& d) { fs::remove(d / "Jelly fish.png"); },
     "Jelly fish.atlas: page picture"},
    {"atlas page of another size", [](const fs::path& d) {
         fs::copy_file(kReplacements / "main_Play.png", d / "Jelly fish.png", fs::copy_options::overwrite_existing);
     }, "Jelly fish.atlas: page picture \"Jelly fish.png\" is 162x162, the atlas says 512x512"},
    {"corrupt skeleton", [](const fs::path& d) { write(d / "Jelly fish.json", "{\"bones\": [oops"); },
     "Jelly fish.json: unreadable skeleton"},
    {"animation removed", [](const fs::path& d) {
         std::string j = read(d / "Jelly fish.json");
         const auto at = j.find("\"Animation5\"");
         // 12 is the length of the name with both its quotes (10 + 2). Searching with the quotes
         // avoids a hit inside a longer name. If the name is absent the file stays as it was, the
         // check passes and the test fails on the status.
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
        // gtest prepares the fixture once per test, not once per row. Without a fresh pack the
        // damage of earlier rows would add up and the total would no longer be 1.
        TearDown();
        SetUp();
        s.apply(dir);
        const ToolRun r = check();
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(s.expectedLine), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("1 problems"), std::string::npos) << r.output;
    }
}

// All three pictures replace main_bgi5.png, which should be 568x320. The first fits; 568x640 has
// the right width and twice the height, which is just a warning; 110x110 has about a fifth of the
// width and a third of the height, which is an error.
TEST_F(AssetCheckTest, PictureALittleOffItsSizeIsAWarningAndFarOffAnError) {
    const struct { const char* picture; int status; const char* says; } cases[] = {
        {"iphnbackground_1_1.png", 0, "5 assets checked, 0 problems, 0 warnings"},
        {"ls_bg_i5_1.png", 0, "warning: main_bgi5.png: is 568x640, the game draws it 568x320"},
        {"Setting_2_1.png", 1, "main_bgi5.png: is 110x110, the game draws it 568x320: far off"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.picture);
        // Each row overwrites the same file and touches nothing else, so the pack need not be
        // rebuilt between rows.
        fs::copy_file(fs::path(PELLOWIN_ASSET_DIR) / c.picture, dir / "main_bgi5.png",
                      fs::copy_options::overwrite_existing);
        const ToolRun r = check();
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

// An effect is decoded whole before it plays: one longer than the game plays is
// warned about (and not decoded by the checker either); as music it is streamed.
TEST_F(AssetCheckTest, AnEffectLongerThanTheGamePlaysIsAWarningAndMusicIsNot) {
    fs::copy_file(kReplacements / "long_effect.mp3", dir / "Other button.mp3",
                  fs::copy_options::overwrite_existing);
    const ToolRun effect = check();
    // A warning alone leaves the exit status at 0, so the text has to be checked separately.
    EXPECT_EQ(effect.status, 0) << effect.output;
    EXPECT_NE(effect.output.find(
                  "warning: Other button.mp3: lasts more than the 30 s an effect may: the game "
                  "will not play it"),
              std::string::npos)
        << effect.output;

    std::string list = read(kList);
    const std::string entry = "{\"kind\": \"sound\", \"name\": \"Other button.mp3\"}";
    // The entry must match the list file to the last space. Stopping here matters, since replace
    // at npos would throw.
    ASSERT_NE(list.find(entry), std::string::npos);
    list.replace(list.find(entry), entry.size(),
                 "{\"kind\": \"sound\", \"name\": \"Other button.mp3\", \"role\": \"music\"}");
    // The changed list sits inside the pack folder so that TearDown removes it too. The sound file
    // is the same as in the first run; its role is all that differs.
    write(dir / "music_list.json", list);
    const ToolRun music =
        runChecker("--list '" + (dir / "music_list.json").string() + "' '" + dir.string() + "'");
    EXPECT_EQ(music.status, 0) << music.output;
    EXPECT_EQ(music.output.find("lasts more than"), std::string::npos) << music.output;
}

// Takes away the two sources of the particle texture one after the other: first the separate
// picture, where the check still passes, then the embedded data, where nothing is left to fall
// back on.
TEST_F(AssetCheckTest, ParticleWithoutFileStillPassesOnItsEmbeddedTexture) {
    fs::remove(dir / "particle_star.png");
    EXPECT_EQ(check().status, 0);
    std::string plist = read(dir / "ToolCompleteParticle.plist");
    const auto at = plist.find("<key>textureImageData</key><string>");
    ASSERT_NE(at, std::string::npos);
    // 35 is the length of the searched text, 21 for the key and its opening tag, 6 for the closing
    // tag and 8 for the string tag, so start is the first character of the embedded data.
    const auto start = at + 35, end = plist.find("</string>", start);
    plist.replace(start, end - start, "QUJD");   // base64 of bytes that are no image
    write(dir / "ToolCompleteParticle.plist", plist);
    const ToolRun r = check();
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.output.find("particle texture \"particle_star.png\" missing or unreadable"), std::string::npos)
        << r.output;
}

// A pack of generated files (as the build makes it) with an empty override folder
// beside it, which each case fills with the replacements of an artist.
class OverrideCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both folders share this id, so they belong to the same process and test.
        const std::string id = std::to_string(::getpid()) + "_" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name();
        pack = fs::temp_directory_path() / ("assetcheck_pack_" + id);
        overrides = fs::temp_directory_path() / ("assetcheck_override_" + id);
        fs::remove_all(pack);
        fs::remove_all(overrides);
        fs::create_directories(pack);
        fs::create_directories(overrides);
        for (const char* f : {"main_bgi5.png", "main_Play.png", "fullvocal_1_1.mp3", "Jelly fish.json",
                              "Jelly fish.atlas", "Jelly fish.png"}) {
            const fs::path from = fs::path(PELLOWIN_ASSET_DIR) / f;
            if (!fs::exists(from)) GTEST_SKIP() << "no generated pack (build the `assets` target)";
            fs::copy_file(from, pack / f);
        }
    }
    void TearDown() override {
        fs::remove_all(pack);
        fs::remove_all(overrides);
    }
    // The name in the override folder decides which asset is replaced; byFixture just says where
    // the bytes come from, and the two may differ.
    void replace(const char* name, const char* byFixture) {
        fs::copy_file(kReplacements / byFixture, overrides / name, fs::copy_options::overwrite_existing);
    }
    // Pack and overrides stay separate folders here: the checker gets both paths and the pack
    // itself keeps its generated files.
    ToolRun check() {
        return runChecker("--list '" + kOverrideList + "' --override '" + overrides.string() + "' '" +
                          pack.string() + "'");
    }
    fs::path pack, overrides;
};

TEST_F(OverrideCheckTest, RedrawnPictureAndRecordedVoicePass) {
    replace("main_Play.png", "main_Play.png");
    replace("fullvocal_1_1.mp3", "fullvocal_1_1.mp3");
    const ToolRun r = check();
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("4 assets checked, 0 problems, 0 warnings"), std::string::npos) << r.output;
}

// Has its own status because a replacement may be odd and still accepted: such a row expects 0 and
// a warning. The pack is passed along for the row that builds its replacement from a pack file.
struct BadOverride {
    const char* what;
    void (*apply)(const fs::path& overrides, const fs::path& pack);
    int status;
    const char* expectedLine;
};

// Does the work of the fixture's replace as a free function, since the captureless lambdas of the
// table have no fixture object to call it on.
void fromFixture(const fs::path& overrides, const char* name, const char* fixture) {
    fs::copy_file(kReplacements / fixture, overrides / name, fs::copy_options::overwrite_existing);
}

// Rows are judged against different sizes: main_Play.png against the generated picture,
// main_bgi5.png against the size the game draws. The same 162x162 file therefore passes as the
// first and fails as the second.
const BadOverride kBadOverrides[] = {
    {"picture far too small",
     [](const fs::path& o, const fs::path&) {
         // 40 of 162 is about a quarter of the generated side, enough for an error.
         fromFixture(o, "main_Play.png", "main_Play_far_too_small.png");
     },
     1, "main_Play.png: is 40x40, the generated one is 162x162: far off"},
    {"picture a little large",
     [](const fs::path& o, const fs::path&) {
         // 220 to 162 is about 1.36 times the side, which still counts as a warning.
         fromFixture(o, "main_Play.png", "main_Play_a_little_large.png");
     },
     0, "warning: main_Play.png: is 220x220, the generated one is 162x162"},
    {"picture of a fixed size drawn at another",
     [](const fs::path& o, const fs::path&) { fromFixture(o, "main_bgi5.png", "main_Play.png"); },
     1, "main_bgi5.png: is 162x162, the game draws it 568x320: far off"},
    {"voice that is no sound",
     [](const fs::path& o, const fs::path&) {
         fromFixture(o, "fullvocal_1_1.mp3", "undecodable.mp3");
     },
     1, "fullvocal_1_1.mp3: unreadable: not a decodable sound"},
    {"voice that is silent",
     [](const fs::path& o, const fs::path&) { fromFixture(o, "fullvocal_1_1.mp3", "silent.mp3"); },
     1, "fullvocal_1_1.mp3: silent"},
    {"skeleton without an animation the game plays",
     [](const fs::path& o, const fs::path& p) {
         // Read from the pack but written to the overrides, so the pack's own skeleton keeps the
         // animation and the fault lies in the replacement alone.
         std::string j = read(p / "Jelly fish.json");
         const auto at = j.find("\"tap\"");
         // 5 is the three letters and two quotes. The new name differs just in case, so this also
         // requires names to be compared with case.
         if (at != std::string::npos) j.replace(at, 5, "\"Tap\"");
         write(o / "Jelly fish.json", j);
     },
     1, "Jelly fish.json: lacks animation \"tap\""},
    {"name the pack does not have",
     [](const fs::path& o, const fs::path&) { fromFixture(o, "main_play.png", "main_Play.png"); },
     1, "main_play.png: not a file of the pack"},
    {"symbolic link that points at itself",
     [](const fs::path& o, const fs::path&) {
         // A relative target is resolved from the link's own folder, so the link leads to itself.
         // Opening it fails with the system's own error text, which the expected line includes.
         fs::create_symlink("main_Play.png", o / "main_Play.png");
     },
     1, "main_Play.png: cannot be read (override folder): Too many levels of symbolic links"},
};

TEST_F(OverrideCheckTest, EachBadReplacementIsNamedWithTheReason) {
    for (const BadOverride& b : kBadOverrides) {
        SCOPED_TRACE(b.what);
        // Overrides of earlier rows must go, or their findings would be counted with this row's.
        TearDown();
        SetUp();
        b.apply(overrides, pack);
        const ToolRun r = check();
        EXPECT_EQ(r.status, b.status) << r.output;
        EXPECT_NE(r.output.find(b.expectedLine), std::string::npos) << r.output;
        // Status 1 asks for one problem, status 0 for no problem and one warning, so a row may not
        // cause a second finding of the kind it is counted by.
        EXPECT_NE(r.output.find(b.status ? "1 problems" : "0 problems, 1 warnings"), std::string::npos) << r.output;
    }
}

TEST_F(OverrideCheckTest, BuiltPackComparesWithTheGeneratedCopyItKept) {
    // As the build leaves it: the replacement in the pack, the generated file kept aside.
    fs::create_directories(pack / ".generated");
    // Moving the file, not copying it, frees the name in the pack, so the next copy needs no
    // overwrite option.
    fs::rename(pack / "main_Play.png", pack / ".generated" / "main_Play.png");
    fs::copy_file(kReplacements / "main_Play_far_too_small.png", pack / "main_Play.png");
    // No override folder is named here: the checker has to find the 162x162 picture to compare
    // with in .generated by itself.
    const ToolRun r = runChecker("--list '" + kOverrideList + "' '" + pack.string() + "'");
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("main_Play.png: is 40x40, the generated one is 162x162: far off"), std::string::npos)
        << r.output;
}

// Needs no generated pack and so no fixture. The last two rows pass /tmp as an existing folder, so
// that the bad override or list path is what stops the run.
TEST(AssetCheckUsage, BadArgumentsAndListsExitWithTwo) {
    const std::string list = "--list '" + kList + "' ";
    const struct { std::string args; const char* says; } cases[] = {
        {"", "usage:"},
        {list + "/no/such/dir", "is not a directory"},
        {list + "--override /no/such/override /tmp", "/no/such/override is not a directory"},
        {"--list /no/such/list.json /tmp", "cannot be opened"},
    };
    for (const auto& c : cases) {
        const ToolRun r = runChecker(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

TEST(AssetCheckUsage, HelpPrintsTheUsageAndExitsZero) {
    for (const char* flag : {"--help", "-h"}) {
        const ToolRun r = runChecker(flag);
        EXPECT_EQ(r.status, 0) << flag;
        // rfind with position 0 can match just at the very start, so nothing may be printed before
        // the usage.
        EXPECT_EQ(r.output.rfind("usage: assetcheck", 0), 0u) << r.output;
        EXPECT_NE(r.output.find("--override DIR"), std::string::npos) << r.output;
    }
}

}  // namespace
