// Asset lookup in directory order, and the writable directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Paths.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Points the shared Paths object at a throwaway tree and checks what it gives back. SetUp makes
// the directories a and b, each with one file of its own and one the other also has; TearDown
// empties the asset list again and deletes the tree. The process id in the name keeps test
// processes that run at once apart.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("paths_test_" + std::to_string(::getpid()));
        fs::create_directories(root / "a");
        fs::create_directories(root / "b");
        std::ofstream(root / "a" / "only_a.png") << "a";
        std::ofstream(root / "a" / "both.png") << "a";
        std::ofstream(root / "b" / "both.png") << "b";
        std::ofstream(root / "b" / "only_b.png") << "b";
        // One directory goes in without a trailing slash and one with it, so the lookups cover
        // both spellings.
        Paths::instance().setAssetDirs({(root / "a").string(), (root / "b").string() + "/"});
    }
    void TearDown() override {
        Paths::instance().setAssetDirs({});
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(PathsTest, ResolvesInDirectoryOrder) {
    struct Case { const char* name; fs::path expected; };
    // An empty path stands for "not found": its string() is "", expected for a missing or empty
    // name.
    for (const Case& c : {Case{"only_a.png", root / "a" / "only_a.png"}, Case{"both.png", root / "a" / "both.png"},
                          Case{"only_b.png", root / "b" / "only_b.png"}, Case{"missing.png", {}},
                          Case{"", {}}}) {
        EXPECT_EQ(Paths::instance().resolve(c.name), c.expected.string()) << c.name;
    }
    EXPECT_EQ(Paths::instance().resolve((root / "b" / "only_b.png").string()),
              (root / "b" / "only_b.png").string());
}

TEST_F(PathsTest, WritableDirIsCreatedAndHasNoTrailingSlash) {
    fs::path dir = root / "data" / "deep";
    // Neither data nor deep exists yet, so both levels have to be created.
    Paths::instance().setWritableDir(dir.string() + "/");
    EXPECT_EQ(Paths::instance().writableDir(), dir.string());
    EXPECT_TRUE(fs::is_directory(dir));
}

}  // namespace
