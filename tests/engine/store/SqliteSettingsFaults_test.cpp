// SqliteSettingsFaults_test.cpp — a good store on a disk that fails: the file is kept,
// what can be read is read, the game's writes wait in memory and reach the file as
// soon as it takes them again; nothing the host stored is lost.
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FaultyVfs.h"
#include "ScratchDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/store/SqliteSettings.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteSettings;
using Fault = FaultyVfs::Fault;

// Checks how SqliteSettings behaves when its disk fails at launch, while running or until exit.
// SetUp writes a healthy store through the fault layer; a test then sets a fault, writes as the
// game would and looks at the waiting writes and the log. Opening the directory again with a new
// store shows what really reached the file. Log lines come from the process-wide Trace, so tests
// that count them clear it first, and TearDown switches capture off.
std::vector<std::string> logLines() {
    std::vector<std::string> lines;
    for (const auto& e : engine::Trace::instance().captured()) {
        if (e.value("ev", "") == "log") lines.push_back(e.value("text", ""));
    }
    return lines;
}

int logLinesContaining(const std::string& part) {
    int n = 0;
    // Adds 1 for each line that holds the text, however often it occurs in that line.
    for (const auto& line : logLines()) n += line.find(part) != std::string::npos;
    return n;
}

bool anythingMovedAside(const ScratchDir& dir) {
    for (const auto& entry : fs::directory_iterator(dir.str())) {
        if (entry.path().filename().string().find(".corrupt-") != std::string::npos) return true;
    }
    return false;
}

class SqliteSettingsFaults : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Trace::instance().setCapture(true);
        // A store the host and an earlier run left: keys the game never writes.
        SqliteSettings earlier(dir.str());
        earlier.setString("HostPlayerName", "Mia");
        earlier.setBool("HostSoundOff", true);
        earlier.setInt("SpineResetData", 1002);
        earlier.setString("1000", "alphaA.atlas");
        earlier.flush();
    }
    void TearDown() override {
        engine::Trace::instance().setCapture(false);
        engine::setLogToStderr(true);
    }

    // The values SetUp stored; a test calls this under a fault, after recovery and after a
    // relaunch, as none of these may change them.
    static void expectHostKeys(SqliteSettings& store) {
        EXPECT_EQ(store.getString("HostPlayerName"), "Mia");
        EXPECT_TRUE(store.getBool("HostSoundOff", false));
        EXPECT_EQ(store.getInt("SpineResetData"), 1002);
        EXPECT_EQ(store.getString("1000"), "alphaA.atlas");
    }

    // Two keys with a flush after each: under a fault this leaves two writes waiting after two
    // failed flushes.
    static void gameWrites(SqliteSettings& store) {
        store.setInt("SpineIndex", 1);
        store.flush();
        store.setFloat("Scale_Ratio", 1.0f);
        store.flush();
    }

    ScratchDir dir;
    // A member, so it exists before SetUp opens its store and outlives the stores local to a test
    // body. It starts with no fault set.
    FaultyVfs vfs;
};

struct LaunchFault {
    const char* name;
    Fault fault;
    bool readable;   // the file's settings can still be read
};

void PrintTo(const LaunchFault& c, std::ostream* os) { *os << c.name; }

// DiskFull and ReadOnly leave reads working, so the settings stay readable; Denied stops the open
// itself and IoError stops each read.
const LaunchFault kLaunchFaults[] = {
    {"disk_full", Fault::DiskFull, true},
    {"read_only_mount", Fault::ReadOnly, true},
    {"permission_denied", Fault::Denied, false},
    {"io_error", Fault::IoError, false},
};

// The base fixture is already a Test, so only the parameter interface is added here.
class LaunchOnAFailingDisk : public SqliteSettingsFaults, public ::testing::WithParamInterface<LaunchFault> {};

TEST_P(LaunchOnAFailingDisk, KeepsTheFileAndWritesOnceItCan) {
    engine::Trace::instance().clearCaptured();
    {
        // Set before the store is constructed, so that opening the file already meets the fault.
        vfs.set(GetParam().fault);
        SqliteSettings store(dir.str());
        EXPECT_FALSE(store.isWritable());
        EXPECT_EQ(store.readsTheFile(), GetParam().readable);
        if (GetParam().readable) expectHostKeys(store);
        gameWrites(store);
        EXPECT_EQ(store.getInt("SpineIndex"), 1) << "the game reads its own writes meanwhile";
        EXPECT_EQ(store.waitingWrites(), 2u);
        EXPECT_EQ(logLinesContaining("keeping writes in memory"), 1) << "one line, not one per flush";

        vfs.set(Fault::None);   // space freed, permission given, card reseated
        store.setBool("Ad_Gravity_Bottom", true);
        // One flush takes the two older writes along with the new one, which brings the count from
        // 2 to 0.
        store.flush();
        EXPECT_TRUE(store.isWritable());
        EXPECT_EQ(store.waitingWrites(), 0u);
        EXPECT_EQ(logLinesContaining("takes writes again"), 1);
        expectHostKeys(store);
    }
    EXPECT_FALSE(anythingMovedAside(dir)) << "only a damaged file is moved aside";
    EXPECT_TRUE(fs::exists(dir / "settings.db"));

    // The first store is closed by now, so these values can only come from the file.
    SqliteSettings relaunch(dir.str());
    EXPECT_TRUE(relaunch.isWritable());
    expectHostKeys(relaunch);
    EXPECT_EQ(relaunch.getInt("SpineIndex"), 1);
    EXPECT_EQ(relaunch.getFloat("Scale_Ratio"), 1.0f);
    EXPECT_TRUE(relaunch.getBool("Ad_Gravity_Bottom", false));
}

INSTANTIATE_TEST_SUITE_P(Faults, LaunchOnAFailingDisk, ::testing::ValuesIn(kLaunchFaults),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SqliteSettingsFaults, ADiskThatFillsWhileRunningLosesNoWrite) {
    engine::Trace::instance().clearCaptured();
    {
        SqliteSettings store(dir.str());
        ASSERT_TRUE(store.isWritable());
        // Unlike the launch tests, the store has opened normally and the fault arrives afterwards.
        vfs.set(Fault::DiskFull);
        for (int i = 0; i < 20; ++i) {
            // Keys 1002 to 1021, clear of the host's key 1000, so expectHostKeys still holds.
            store.setString(std::to_string(1002 + i), "Cup.atlas");
            store.flush();
        }
        EXPECT_FALSE(store.isWritable());
        EXPECT_EQ(store.waitingWrites(), 20u);
        expectHostKeys(store);
        EXPECT_EQ(logLinesContaining("keeping writes in memory"), 1);
        vfs.set(Fault::None);
        // Nothing new was set since the fault went; the flush alone must deliver the 20 waiting
        // writes.
        store.flush();
        EXPECT_EQ(store.waitingWrites(), 0u);
    }
    SqliteSettings relaunch(dir.str());
    expectHostKeys(relaunch);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(relaunch.getString(std::to_string(1002 + i)), "Cup.atlas") << i;
    EXPECT_FALSE(anythingMovedAside(dir));
}

TEST_F(SqliteSettingsFaults, ADiskStillFullAtExitCostsOnlyTheWaitingWrites) {
    {
        // Stays set past the closing brace, so the store's last attempt in its destructor fails as
        // well.
        vfs.set(Fault::DiskFull);
        SqliteSettings store(dir.str());
        gameWrites(store);
    }
    vfs.set(Fault::None);
    SqliteSettings relaunch(dir.str());
    expectHostKeys(relaunch);
    // The default comes back because the game's write never reached the file, while the host's
    // keys are intact.
    EXPECT_EQ(relaunch.getInt("SpineIndex", -1), -1);
    EXPECT_FALSE(anythingMovedAside(dir));
}

}  // namespace
