// RealDiskFaults_test.cpp — the settings store on real failing file systems: a 1 MB
// tmpfs filled to the last byte, the same mounted read-only, and a file of another
// user with mode 600. Each needs root (to mount, to become another user); without
// it the test is skipped and the SQLite-level fault tests (tests/engine/store)
// still cover the same rules.
#include <fcntl.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Log.h"
#include "engine/store/SqliteSettings.h"

namespace pellowin::reliability {
namespace {

namespace fs = std::filesystem;
using engine::SqliteSettings;

// Tests how the settings store behaves when the operating system itself refuses its writes. The
// fixture gives each test its own tmpfs holding a seeded store; the test then breaks access, opens
// another store on the same directory, and checks that the seeded values survive and nothing was
// renamed away. The full disk and the read-only mount are also lifted while that store is open,
// and a fresh store then reads back what reached the file.
constexpr uid_t kNobody = 65534;

class RealDiskFaults : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        // Process id and test name together keep tests running in parallel off each other's mount.
        mountPoint_ = fs::temp_directory_path() /
                      ("pellowin-disk-" + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(mountPoint_);
        if (::geteuid() != 0) GTEST_SKIP() << "needs root to mount a small tmpfs";
        if (::mount("tmpfs", mountPoint_.c_str(), "tmpfs", 0, "size=1m,mode=0777") != 0)
            GTEST_SKIP() << "cannot mount a tmpfs here: " << std::strerror(errno);
        // Set only once the mount has succeeded: a skip in SetUp still reaches TearDown, which
        // must not unmount a plain directory.
        mounted_ = true;
        dir_ = (mountPoint_ / "data").string();
        fs::create_directories(dir_);
        // Opens the directory to other users whatever the umask, so in the ownership test only the
        // file's own mode stands in the way.
        fs::permissions(dir_, fs::perms::all);
        SqliteSettings earlier(dir_);
        earlier.setString("HostPlayerName", "Mia");
        earlier.setInt("SpineResetData", 1001);
        earlier.setString("1000", "alphaA.atlas");
        earlier.flush();
    }
    void TearDown() override {
        // Unmounting comes first because a mount point in use cannot be removed; MNT_DETACH works
        // even while a file there is still open.
        if (mounted_) ::umount2(mountPoint_.c_str(), MNT_DETACH);
        std::error_code ec;
        fs::remove_all(mountPoint_, ec);
        engine::setLogToStderr(true);
    }

    static void expectHostKeys(SqliteSettings& store) {
        EXPECT_EQ(store.getString("HostPlayerName"), "Mia");
        EXPECT_EQ(store.getInt("SpineResetData"), 1001);
        EXPECT_EQ(store.getString("1000"), "alphaA.atlas");
    }

    // Checks both halves: no renamed copy in the directory, and the file still under its own name,
    // so a plain deletion fails too.
    bool nothingMovedAside() const {
        for (const auto& entry : fs::directory_iterator(dir_))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return false;
        return fs::exists(fs::path(dir_) / SqliteSettings::kFileName);
    }

    // Writes a file until the file system has no byte left.
    void fillTheDisk() const {
        int fd = ::open((mountPoint_ / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        const std::string block(4096, 'f');
        while (::write(fd, block.data(), block.size()) > 0) {}
        // Single bytes use up whatever remainder a whole 4096-byte block no longer fits into.
        while (::write(fd, block.data(), 1) > 0) {}
        ::close(fd);
    }
    // Removing the filler gives the space back only because fillTheDisk closed its descriptor; an
    // unlinked file that is still open keeps its blocks.
    void freeTheDisk() const { fs::remove(mountPoint_ / "filler"); }

    // Changes the flags of the existing mount and keeps its files: MS_RDONLY makes it read-only, 0
    // makes it writable again.
    bool remount(unsigned long flags) const {
        return ::mount(nullptr, mountPoint_.c_str(), nullptr, MS_REMOUNT | flags, "size=1m,mode=0777") == 0;
    }

    fs::path mountPoint_;
    std::string dir_;
    bool mounted_ = false;
};

TEST_F(RealDiskFaults, AFullDiskKeepsTheStoreAndEveryHostKey) {
    fillTheDisk();
    {
        SqliteSettings store(dir_);
        EXPECT_FALSE(store.isWritable());
        expectHostKeys(store);
        store.setInt("SpineIndex", 1);
        store.flush();
        EXPECT_EQ(store.waitingWrites(), 1u);
        freeTheDisk();
        // The flush after this second write must also carry the waiting SpineIndex, hence 0
        // waiting writes below.
        store.setFloat("Scale_Ratio", 1.0f);
        store.flush();
        EXPECT_TRUE(store.isWritable());
        EXPECT_EQ(store.waitingWrites(), 0u);
    }
    EXPECT_TRUE(nothingMovedAside());
    // The first store is out of scope by now, so these values come from the file and not from its
    // memory.
    SqliteSettings relaunch(dir_);
    expectHostKeys(relaunch);
    EXPECT_EQ(relaunch.getInt("SpineIndex"), 1);
    EXPECT_EQ(relaunch.getFloat("Scale_Ratio"), 1.0f);
}

TEST_F(RealDiskFaults, AReadOnlyMountLoadsItsSettings) {
    ASSERT_TRUE(remount(MS_RDONLY)) << std::strerror(errno);
    {
        SqliteSettings store(dir_);
        EXPECT_FALSE(store.isWritable());
        EXPECT_TRUE(store.readsTheFile());
        expectHostKeys(store);
        store.setInt("SpineIndex", 1);
        store.flush();
        ASSERT_TRUE(remount(0)) << std::strerror(errno);
        // No new value is set after the remount: the flush alone must make the open store writable
        // and deliver the waiting SpineIndex.
        store.flush();
        EXPECT_TRUE(store.isWritable());
    }
    EXPECT_TRUE(nothingMovedAside());
    SqliteSettings relaunch(dir_);
    expectHostKeys(relaunch);
    EXPECT_EQ(relaunch.getInt("SpineIndex"), 1);
}

// Root's file, mode 600, in a directory everyone may write: the game, running as
// another user, could move the file aside but must not.
TEST_F(RealDiskFaults, AFileOfAnotherUserIsNotMovedAside) {
    fs::permissions(fs::path(dir_) / SqliteSettings::kFileName, fs::perms::owner_read | fs::perms::owner_write);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, since a process that has given up root may no longer change its
        // gid.
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) _exit(2);
        SqliteSettings store(dir_);
        store.setInt("SpineIndex", 1);
        store.flush();
        // _exit ends the child without running the parent's exit handlers a second time. Code 0
        // means neither access was granted, 1 that one was, and 2 is kept for a failed user
        // switch.
        _exit(store.isWritable() || store.readsTheFile() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "could not become another user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the other user's file was neither writable nor readable";
    EXPECT_TRUE(nothingMovedAside());
    SqliteSettings owner(dir_);
    expectHostKeys(owner);
}

}  // namespace
}  // namespace pellowin::reliability
