// voicecheck_test.cpp — the offline listener on a few vocals copied from the generated
// pack: the generated ones are heard as their captions, and a vocal that says another
// caption, another letter, or nothing decodable is named with what was heard. The
// exit status says whether a replaced vocal is worse than the shipped one it replaced
// (kept in .generated/, as the build keeps it for assets/override/).
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

const std::string kListener = std::string(PELLOWIN_SOURCE_DIR) + "/tools/voicecheck/voicecheck.py";
const char* kVocals[] = {"fullvocal_1_1.mp3", "fullvocal_6_2.mp3", "AToZ_Vocal_1.mp3", "vocal_10_4.mp3"};
const std::string kVocalArgs = " fullvocal_1_1.mp3 fullvocal_6_2.mp3 AToZ_Vocal_1.mp3 vocal_10_4.mp3";

using testsupport::ToolRun;

std::string quoted(const std::string& text) {
    std::string q = "'";
    q += text;
    q += "'";
    return q;
}

ToolRun listen(const std::string& args) { return testsupport::runTool(quoted(kListener) + " --jobs 2 " + args); }

class VoiceCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("/usr/bin/python3 -c 'import pocketsphinx' 2>/dev/null") != 0)
            GTEST_SKIP() << "pocketsphinx is not installed (scripts/setup.sh)";
        dir = fs::temp_directory_path() / ("voicecheck_" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const char* f : kVocals) {
            const fs::path from = fs::path(PELLOWIN_ASSET_DIR) / f;
            if (!fs::exists(from)) GTEST_SKIP() << "no generated pack (build the `assets` target)";
            fs::copy_file(from, dir / f);
        }
    }
    void TearDown() override { fs::remove_all(dir); }
    // Keeps the vocal in .generated/ as the shipped one, as an override does.
    void keepShipped(const char* name, const char* byPackFile = nullptr) {
        fs::create_directories(dir / ".generated");
        fs::copy_file(byPackFile ? fs::path(PELLOWIN_ASSET_DIR) / byPackFile : dir / name,
                      dir / ".generated" / name, fs::copy_options::overwrite_existing);
    }
    void replace(const char* name, const char* byPackFile) {
        fs::copy_file(fs::path(PELLOWIN_ASSET_DIR) / byPackFile, dir / name, fs::copy_options::overwrite_existing);
    }
    ToolRun check() { return listen(quoted(dir.string()) + kVocalArgs); }
    fs::path dir;
};

TEST_F(VoiceCheckTest, GeneratedVocalsAreHeardAsTheirCaptions) {
    const ToolRun r = check();
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("voicecheck: caption 2 of 2, letter 2 of 2, name 1 of 1, word 1 of 1"), std::string::npos) << r.output;
}

struct WrongVocal {
    const char* what;
    const char* name;
    const char* byPackFile;   // nullptr: the file is written with bytes that are no sound
    const char* expectedLine;
};

const WrongVocal kWrongVocals[] = {
    {"another caption", "fullvocal_1_1.mp3", "fullvocal_2_1.mp3",
     "fullvocal_1_1.mp3: caption \"A for Airplane\" heard as \"B for ball\""},
    {"another letter's name", "AToZ_Vocal_1.mp3", "AToZ_Vocal_9.mp3", "AToZ_Vocal_1.mp3: name \"A\" heard as \"I\""},
    {"another word", "vocal_10_4.mp3", "vocal_6_2.mp3", "vocal_10_4.mp3: word \"Jelly fish\" heard as \"fish\""},
    {"no sound at all", "fullvocal_6_2.mp3", nullptr, "fullvocal_6_2.mp3: undecodable"},
};

TEST_F(VoiceCheckTest, WrongVocalIsNamedWithWhatWasHeard) {
    for (const WrongVocal& w : kWrongVocals) {
        SCOPED_TRACE(w.what);
        TearDown();
        SetUp();
        keepShipped(w.name);
        if (w.byPackFile) replace(w.name, w.byPackFile);
        else std::ofstream(dir / w.name, std::ios::binary) << "ID3 but nothing after";
        const ToolRun r = check();
        EXPECT_EQ(r.status, 1) << r.output;
        EXPECT_NE(r.output.find(w.expectedLine), std::string::npos) << r.output;
        EXPECT_NE(r.output.find("(worse: the shipped vocal is heard as meant)"), std::string::npos)
            << r.output;
        EXPECT_NE(r.output.find("1 vocal(s) worse than the shipped ones: " + std::string(w.name)),
                  std::string::npos)
            << r.output;
    }
}

// The listener mishears some of the generated voice's letter names: an artist who
// has not touched those files, or whose file is misheard as the shipped one was, is
// not told that their work is worse.
struct Baseline {
    const char* what;
    const char* shippedAs;  // the pack file kept in .generated/, nullptr: none kept
    int status;
    const char* says;
};

TEST_F(VoiceCheckTest, OnlyAVocalWorseThanTheShippedOneFailsTheCheck) {
    const Baseline cases[] = {
        {"an untouched vocal the listener mishears", nullptr, 0,
         "(the shipped vocal: not held against you)"},
        {"a replacement misheard as the shipped one is", "AToZ_Vocal_9.mp3", 0,
         "(the shipped vocal is misheard too)"},
        {"a replacement misheard where the shipped one is not", "AToZ_Vocal_1.mp3", 1,
         "(worse: the shipped vocal is heard as meant)"},
    };
    for (const Baseline& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        replace("AToZ_Vocal_1.mp3", "AToZ_Vocal_9.mp3");  // says "I", not "A"
        if (c.shippedAs) keepShipped("AToZ_Vocal_1.mp3", c.shippedAs);
        const ToolRun r = check();
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_NE(
            r.output.find("AToZ_Vocal_1.mp3: name \"A\" heard as \"I\" " + std::string(c.says)),
            std::string::npos)
            << r.output;
        if (c.status == 0) {
            EXPECT_NE(r.output.find("no vocal is worse than the shipped one"), std::string::npos)
                << r.output;
        }
    }
}

TEST_F(VoiceCheckTest, MissingVocalIsNamed) {
    fs::remove(dir / "vocal_10_4.mp3");
    const ToolRun r = check();
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("vocal_10_4.mp3: missing"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("word 0 of 1"), std::string::npos) << r.output;
}

TEST_F(VoiceCheckTest, UnknownNamesAndDirectoriesExitWithTwo) {
    const struct { std::string args; const char* says; } cases[] = {
        {quoted(dir.string()) + " vocal_27_1.mp3", "not a vocal of the game: vocal_27_1.mp3"},
        {"/no/such/dir", "is not a directory"},
        {"--list /no/such/list.json " + quoted(dir.string()), "/no/such/list.json"},
    };
    for (const auto& c : cases) {
        const ToolRun r = listen(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
    }
}

}  // namespace
