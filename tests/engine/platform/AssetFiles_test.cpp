// AssetFiles_test.cpp — the asset-reading seam: folders and zip archives read alike,
// names kept inside the pack, damaged archives as clear errors.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/AssetFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Trace.h"
#include "engine/platform/ZipArchive.h"
#include "support/ZipWriter.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Shared by tests that expect exact counts, so capture must be on and cleared beforehand. Only log
// events are looked at; other trace events are passed over.
int logLinesMentioning(const std::string& word) {
    int n = 0;
    for (const auto& e : Trace::instance().captured())
        if (e["ev"] == "log" && e["text"].get<std::string>().find(word) != std::string::npos) ++n;
    return n;
}

// Steps are worked out on the text alone, with no file looked up. In "a/../../b.png" the first
// ".." takes away "a" and the second finds nothing left, so the name is refused. An absolute name
// cannot climb above its root, so there the extra ".." steps are dropped.
TEST(AssetNames, DotStepsResolveByNameAndClimbingOutIsRefused) {
    struct Case {
        const char* name;
        bool inside;
        // Compared only for accepted names; what a refused call leaves in the output is not
        // checked.
        const char* normal;
    };
    const Case cases[] = {
        {"a/b.png", true, "a/b.png"},
        {"a/./b.png", true, "a/b.png"},
        {"a//b.png", true, "a/b.png"},
        {"./b.png", true, "b.png"},
        {"a/../b.png", true, "b.png"},
        {"a/b/../../c", true, "c"},
        {"../b.png", false, ""},
        {"a/../../b.png", false, ""},
        {"..", false, ""},
        {"/x/../y", true, "/y"},
        {"/../../etc/passwd", true, "/etc/passwd"},
    };
    for (const Case& c : cases) {
        std::string normal;
        EXPECT_EQ(normalAssetName(c.name, normal), c.inside) << c.name;
        if (c.inside) {
            EXPECT_EQ(normal, c.normal) << c.name;
        }
    }
}

TEST(AssetNames, PagesAreNamedBesideTheirFileAndNeverOutsideThePack) {
    setLogToStderr(false);
    Trace::instance().setCapture(true);
    Trace::instance().clearCaptured();
    // No asset folder is set, since these answers come from the names and need no file to exist.
    Paths::instance().setAssetDirs({});
    struct Case {
        const char* file;
        const char* page;
        const char* expected;
    };
    // The page is joined to its file's folder and then normalised: "skel/deep/" with
    // "../b/./a.png" gives "skel/b/a.png". An absolute page is refused even where
    // normalAssetName() alone would accept it. Five cases expect an empty answer but only four log
    // a refusal, because an empty page name yields nothing without a complaint.
    const Case cases[] = {
        {"fonts/f.fnt", "f_0.png", "fonts/f_0.png"},
        {"f.fnt", "f_0.png", "f_0.png"},
        {"skel/a.atlas", "../a.png", "a.png"},
        {"skel/deep/a.atlas", "../b/./a.png", "skel/b/a.png"},
        {"/abs/dir/f.fnt", "p.png", "/abs/dir/p.png"},
        {"skel/a.atlas", "../../etc/passwd", ""},
        {"f.fnt", "../f_0.png", ""},
        {"f.fnt", "/etc/passwd", ""},
        {"fonts/f.fnt", "/etc/passwd", ""},
        {"fonts/f.fnt", "", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(assetBeside(c.file, c.page), c.expected) << c.page;
    // The folder comes back without a closing slash, and a bare file name has an empty one.
    EXPECT_EQ(assetFolderOf("skel/a.atlas"), "skel");
    EXPECT_EQ(assetFolderOf("a.atlas"), "");
    // One line per refusal, naming the file and the name; asked again, no more lines.
    EXPECT_EQ(logLinesMentioning("leads out of the asset pack"), 4);
    // Refusals are told apart by file and name together, which is why "/etc/passwd" asked for by
    // two fonts accounts for two of the four lines.
    EXPECT_EQ(logLinesMentioning("\"skel/a.atlas\" names \"../../etc/passwd\""), 1);
    assetBeside("skel/a.atlas", "../../etc/passwd");
    EXPECT_EQ(logLinesMentioning("leads out of the asset pack"), 4);
    Trace::instance().setCapture(false);
}

// What the tools are given by path: only a regular file is read, and nothing waits
// for a writer that never comes.
TEST(LocalFiles, OnlyARegularFileIsReadAndAFifoDoesNotHang) {
    const fs::path dir =
        fs::temp_directory_path() / ("local_files_test_" + std::to_string(::getpid()));
    // A folder left by a run that died would make mkfifo fail, because the path would already
    // exist.
    fs::remove_all(dir);
    fs::create_directories(dir / "folder");
    std::ofstream(dir / "file.txt") << "text";
    // Nothing opens the other end, so a plain blocking open for reading would wait here for ever.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    struct Case {
        const char* name;
        AssetStatus status;
    };
    // A thing that exists but is not a regular file is Unreadable, while a name with nothing
    // behind it is Missing.
    for (const Case& c :
         {Case{"file.txt", AssetStatus::Read}, Case{"folder", AssetStatus::Unreadable},
          Case{"fifo", AssetStatus::Unreadable}, Case{"absent", AssetStatus::Missing}}) {
        std::string text;
        const AssetRead read = readLocalText((dir / c.name).string(), text);
        EXPECT_EQ(read.status, c.status) << c.name << ": " << read.why;
        EXPECT_EQ(text, c.status == AssetStatus::Read ? "text" : "") << c.name;
    }
    fs::remove_all(dir);
}

// The same small pack as a folder and as an archive (under "assets/"), beside a
// file outside it that nothing may read.
class AssetSource : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        setLogToStderr(false);
        Trace::instance().setCapture(true);
        Trace::instance().clearCaptured();
        // The parameter is part of the name, so the folder and archive variants do not share
        // files.
        root_ = fs::temp_directory_path() / ("asset_files_test_" + std::to_string(::getpid()) +
                                             "_" + std::to_string(GetParam()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "pack" / "sub");
        // The 300-byte file gives the size-limit test a known length, and the empty one checks
        // that no bytes is still a successful read.
        const std::vector<std::pair<std::string, std::string>> files = {
            {"a.txt", "alpha"}, {"sub/b.txt", std::string(300, 'b')}, {"empty.txt", ""}};
        std::vector<ziptest::Entry> entries;
        for (const auto& [name, data] : files) {
            std::ofstream(root_ / "pack" / name, std::ios::binary) << data;
            // Only sub/b.txt is deflated and the others are stored, so both ways of keeping an
            // entry are read.
            entries.push_back(ziptest::entry("assets/" + name, data, name == "sub/b.txt"));
        }
        // The archive's twin of the file beside the folder: it lies outside the "assets/" prefix,
        // so climbing out of the pack would reach it.
        entries.push_back(ziptest::entry("outside.txt", "secret"));
        std::ofstream(root_ / "outside.txt") << "secret";
        ziptest::writeFile((root_ / "pack.zip").string(), ziptest::archiveBytes(entries));
        // Both sources were built above whatever the parameter says, because the threading test
        // switches between them; this only picks the one to start with.
        if (GetParam()) {
            ASSERT_TRUE(Paths::instance().setAssetArchive((root_ / "pack.zip").string(), "assets"));
        } else {
            Paths::instance().setAssetDirs({(root_ / "pack").string()});
        }
    }
    void TearDown() override {
        // Letting go of the source comes first, so nothing still names the folder or archive when
        // its files are deleted.
        Paths::instance().setAssetDirs({});
        Trace::instance().setCapture(false);
        fs::remove_all(root_);
    }
    fs::path root_;
};

TEST_P(AssetSource, ReadsTheSameBytesFromAFolderAndFromAnArchive) {
    struct Case {
        const char* name;
        AssetStatus status;
        std::string text;
    };
    // A folder asked for as an asset is Missing, unlike in readLocalText(), where it is
    // Unreadable. An archive may hold no entry for a folder at all, so this answer can be the same
    // for both sources.
    const Case cases[] = {
        {"a.txt", AssetStatus::Read, "alpha"},
        {"sub/b.txt", AssetStatus::Read, std::string(300, 'b')},
        {"sub/../a.txt", AssetStatus::Read, "alpha"},
        {"./sub//b.txt", AssetStatus::Read, std::string(300, 'b')},
        {"empty.txt", AssetStatus::Read, ""},
        {"missing.txt", AssetStatus::Missing, ""},
        {"sub", AssetStatus::Missing, ""},
        {"", AssetStatus::Missing, ""},
        {"../outside.txt", AssetStatus::Refused, ""},
        {"sub/../../outside.txt", AssetStatus::Refused, ""},
    };
    for (const Case& c : cases) {
        // Starting with old text shows that a failed read, and the read of an empty file, both
        // clear the output.
        std::string text = "left over";
        const AssetRead read = readAssetText(c.name, text);
        EXPECT_EQ(read.status, c.status) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
        // Existence agrees with a successful read: true for the empty file, false for folders and
        // refused names.
        EXPECT_EQ(assetExists(c.name), c.status == AssetStatus::Read) << c.name;
    }
    // The name was asked for twice, by the read and by the existence check, yet it is reported
    // once.
    EXPECT_EQ(logLinesMentioning("\"../outside.txt\" leads out of the asset pack"), 1);
}

TEST_P(AssetSource, AnAssetAboveTheCallersBoundIsNotRead) {
    std::vector<uint8_t> bytes;
    // The bound is one byte short of the file. The refusal states the real size and leaves the
    // output empty, and the same read with 300 then passes, so the bound itself is allowed.
    const AssetRead big = readAsset("sub/b.txt", bytes, 299);
    EXPECT_EQ(big.status, AssetStatus::TooLarge);
    EXPECT_NE(big.why.find("300"), std::string::npos) << big.why;
    EXPECT_TRUE(bytes.empty());
    EXPECT_TRUE(readAsset("sub/b.txt", bytes, 300).ok());
    EXPECT_EQ(bytes.size(), 300u);
}

// A sound may be read off the main thread while the host names the pack again: each
// read finishes with the folder or the archive it started with.
TEST_P(AssetSource, ReadsOnAnotherThreadSurviveTheSourceChanging) {
    std::atomic<int> good{0}, bad{0};
    std::thread reader([&] {
        // Both sources hold the same a.txt, so every read must give "alpha" whichever is current.
        // A failed or mixed read can only come from the switch.
        for (int i = 0; i < 2000; ++i) {
            std::string text;
            const AssetRead read = readAssetText("a.txt", text);
            (read.ok() && text == "alpha" ? good : bad)++;
        }
    });
    // Even rounds name the archive and odd ones the folder. The prefix has a closing slash here
    // and none in SetUp; both forms work.
    for (int i = 0; i < 200; ++i) {
        if (i % 2)
            Paths::instance().setAssetDirs({(root_ / "pack").string()});
        else
            ASSERT_TRUE(
                Paths::instance().setAssetArchive((root_ / "pack.zip").string(), "assets/"));
    }
    // The reader uses this function's locals by reference, so it must end before they go, and only
    // then are the counts final.
    reader.join();
    EXPECT_EQ(bad.load(), 0);
    EXPECT_EQ(good.load(), 2000);
}

// Bool() runs each test with false and then true, and the names make a failure say which source it
// came from.
INSTANTIATE_TEST_SUITE_P(FolderAndArchive, AssetSource, ::testing::Bool(),
                         [](const auto& which) { return which.param ? "Archive" : "Folder"; });

// Each test begins with a working folder that holds kept.txt. Whether that file still reads shows
// if a rejected archive has disturbed the current source.
class DamagedArchive : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        Trace::instance().setCapture(true);
        Trace::instance().clearCaptured();
        root_ = fs::temp_directory_path() / ("damaged_archive_test_" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "pack");
        std::ofstream(root_ / "pack" / "kept.txt") << "kept";
        Paths::instance().setAssetDirs({(root_ / "pack").string()});
    }
    void TearDown() override {
        Paths::instance().setAssetDirs({});
        Trace::instance().setCapture(false);
        fs::remove_all(root_);
    }
    // Archives are written beside the pack folder and not in it, so they never become assets
    // themselves.
    std::string file(const std::string& name) const { return (root_ / name).string(); }
    fs::path root_;
};

// Each entry's data disagree with what the directory states; reading it is one clear
// status and reason, and the archive's other entries still read.
TEST_F(DamagedArchive, AnEntryWhoseDataLieIsAnErrorNotACrash) {
    const std::string text(4000, 'x');
    std::string damaged = ziptest::rawDeflate(text);
    damaged[damaged.size() / 2] ^= 0x5A;
    struct Case {
        ziptest::Entry entry;
        AssetStatus status;
    };
    // The fourth argument overrides the stated size and the fifth the stated checksum, while the
    // real data stay 4000 bytes. Stating 100 or 9000 is therefore wrong in either direction, for
    // deflated and stored entries alike. The stated 0xF0000000, nearly 4 GiB, is turned away as
    // TooLarge and not as damage.
    const Case cases[] = {
        {ziptest::entry("shorter.txt", text, true, 100u), AssetStatus::Unreadable},
        {ziptest::entry("longer.txt", text, true, 9000u), AssetStatus::Unreadable},
        {ziptest::entry("stored_longer.txt", text, false, 9000u), AssetStatus::Unreadable},
        {ziptest::entry("stored_shorter.txt", text, false, 10u), AssetStatus::Unreadable},
        {ziptest::entry("bad_crc.txt", text, true, std::nullopt, 12345u), AssetStatus::Unreadable},
        {ziptest::entry("huge.txt", text, true, 0xF0000000u), AssetStatus::TooLarge},
    };
    std::vector<ziptest::Entry> entries = {ziptest::entry("good.txt", "good", true)};
    for (const Case& c : cases) entries.push_back(c.entry);
    std::string bytes = ziptest::archiveBytes(entries);
    ziptest::writeFile(file("lies.zip"), bytes);
    // The archive itself is accepted: false entries come to light when they are read, not when it
    // is opened. An empty prefix takes names from the archive's root.
    ASSERT_TRUE(Paths::instance().setAssetArchive(file("lies.zip"), ""));
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        const AssetRead read = readAsset(c.entry.name, out);
        EXPECT_EQ(read.status, c.status) << c.entry.name << ": " << read.why;
        EXPECT_FALSE(read.why.empty()) << c.entry.name;
        // Bytes unpacked before the mismatch was noticed must not reach the caller.
        EXPECT_TRUE(out.empty()) << c.entry.name;
        EXPECT_NE(read.where.find(c.entry.name), std::string::npos) << read.where;
    }
    std::string good;
    EXPECT_TRUE(readAssetText("good.txt", good).ok());
    EXPECT_EQ(good, "good");
}

TEST_F(DamagedArchive, DamagedCompressedDataIsAnError) {
    const std::string text(4000, 'y');
    // data.txt has to be the first entry: its local header then starts at byte 0, which puts its
    // deflated data at 30 + 8 = 38.
    std::string archive = ziptest::archiveBytes(
        {ziptest::entry("data.txt", text, true), ziptest::entry("ok.txt", "ok")});
    // The deflated data start after the local header (30 bytes) and the name.
    archive[30 + 8 + 5] ^= 0x7F;
    // The archive's directory is untouched, so opening succeeds. The altered bytes either break
    // the deflate stream or yield text that fails its checksum, and both count as Unreadable.
    archive[30 + 8 + 6] ^= 0x7F;
    ziptest::writeFile(file("bits.zip"), archive);
    ASSERT_TRUE(Paths::instance().setAssetArchive(file("bits.zip"), ""));
    std::string out;
    const AssetRead read = readAssetText("data.txt", out);
    EXPECT_EQ(read.status, AssetStatus::Unreadable) << read.why;
    EXPECT_TRUE(readAssetText("ok.txt", out).ok());
}

// An archive that cannot be used is refused at once with one line; assets then come
// from where they came from before.
TEST_F(DamagedArchive, AnUnusableArchiveIsRefusedAndLeavesTheAssetsWhereTheyWere) {
    const std::string good = ziptest::archiveBytes(
        {ziptest::entry("assets/a.txt", "a"), ziptest::entry("assets/b.txt", "b")});
    // A zip keeps its directory and closing record at the end, so half a file has lost them and
    // five missing bytes leave the closing record incomplete.
    ziptest::writeFile(file("truncated.zip"), good.substr(0, good.size() / 2));
    ziptest::writeFile(file("tail_cut.zip"), good.substr(0, good.size() - 5));
    ziptest::writeFile(file("garbage.zip"), std::string(500, 'g'));
    ziptest::writeFile(file("empty.zip"), "");
    ziptest::writeFile(file("good.zip"), good);
    std::string broken_directory = good;
    // The signature marks an entry in the central directory, and its first match becomes "PQ". The
    // closing record stays whole, so the fault shows only when the directory is walked.
    broken_directory[good.find("PK\x01\x02") + 1] = 'Q';
    ziptest::writeFile(file("directory.zip"), broken_directory);
    struct Case {
        std::string archive, prefix;
    };
    // The last case is a sound archive with nothing under the prefix asked for, which is refused
    // like a damaged one. absent.zip is never written.
    const Case cases[] = {{"truncated.zip", "assets/"}, {"tail_cut.zip", "assets/"},
                          {"garbage.zip", ""},          {"empty.zip", ""},
                          {"absent.zip", ""},           {"directory.zip", "assets/"},
                          {"good.zip", "other/"}};
    for (const Case& c : cases) {
        Trace::instance().clearCaptured();
        EXPECT_FALSE(Paths::instance().setAssetArchive(file(c.archive), c.prefix)) << c.archive;
        EXPECT_EQ(logLinesMentioning(c.archive), 1) << c.archive;
        // A null archive and a readable kept.txt together show that the folder from SetUp is still
        // the source.
        EXPECT_EQ(Paths::instance().assetArchive(), nullptr) << c.archive;
        std::string kept;
        EXPECT_TRUE(readAssetText("kept.txt", kept).ok()) << c.archive;
    }
    ASSERT_TRUE(Paths::instance().setAssetArchive(file("good.zip"), "assets"));
    std::string a;
    EXPECT_TRUE(readAssetText("a.txt", a).ok());
    // A source replaces the one before it and is not searched in addition, so the folder's file is
    // gone while the archive is in use.
    EXPECT_EQ(readAssetText("kept.txt", a).status, AssetStatus::Missing);
    // Naming a folder again puts the archive away.
    Paths::instance().setAssetDirs({(root_ / "pack").string()});
    EXPECT_TRUE(readAssetText("kept.txt", a).ok());
    EXPECT_EQ(readAssetText("a.txt", a).status, AssetStatus::Missing);
}

}  // namespace
