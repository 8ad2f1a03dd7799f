// SqliteSettings_test.cpp — the file behind the store: persistence, bad files,
// unusable directories and killed processes.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ScratchDir.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/store/SqliteSettings.h"

namespace {

namespace fs = std::filesystem;
using engine::SqliteSettings;

// Looks at the top level of the directory only. rfind(prefix, 0) can match nowhere but at position
// 0, so the test is "starts with", not "contains". directory_iterator promises no order, so
// callers may rely on the count but not on which path comes first.
std::vector<fs::path> filesStartingWith(const ScratchDir& dir, const std::string& prefix) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir.str())) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) out.push_back(entry.path());
    }
    return out;
}

// Picks the "log" events out of the whole capture. An event without an "ev" field falls back to ""
// and is skipped. The tests below compare exact counts, so an extra log line on one of their paths
// makes them fail.
std::vector<std::string> capturedLogLines() {
    std::vector<std::string> lines;
    for (const auto& e : engine::Trace::instance().captured()) {
        if (e.value("ev", "") == "log") lines.push_back(e.value("text", ""));
    }
    return lines;
}

// GoogleTest builds a new fixture for each test, so each one gets its own ScratchDir. Capture is
// switched on in SetUp, before a test body opens a store, so lines logged while opening are caught
// too.
class SqliteSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Trace::instance().setCapture(true);
        // The trace is a single instance shared by the whole process, so lines captured by an
        // earlier test would otherwise be counted in this one.
        engine::Trace::instance().clearCaptured();
    }
    void TearDown() override {
        engine::Trace::instance().setCapture(false);
        engine::setLogToStderr(true);
    }
    std::string dbPath() const { return (dir / "settings.db").string(); }
    ScratchDir dir;
};

TEST_F(SqliteSettingsTest, FlushedValuesSurviveReopening) {
    {
        SqliteSettings store(dir.str());
        ASSERT_TRUE(store.isWritable());
        EXPECT_EQ(store.path(), dbPath());
        store.setBool("Ad_Gravity_Bottom", true);
        store.setInt("SpineResetData", 1004);
        store.setFloat("Scale_Ratio", 0.75f);
        store.setString("1003", "alphaG.atlas");
        store.flush();
    }
    // The first store went out of scope with its block, so these values can only come from the
    // file.
    SqliteSettings again(dir.str());
    EXPECT_TRUE(again.getBool("Ad_Gravity_Bottom"));
    EXPECT_EQ(again.getInt("SpineResetData"), 1004);
    // 0.75 has an exact binary form, so plain equality is enough here.
    EXPECT_EQ(again.getFloat("Scale_Ratio"), 0.75f);
    EXPECT_EQ(again.getString("1003"), "alphaG.atlas");
    EXPECT_TRUE(capturedLogLines().empty());
}

TEST_F(SqliteSettingsTest, AnotherProgramReadsTheDocumentedSchema) {
    {
        SqliteSettings store(dir.str());
        store.setBool("SpineDataFlag_Jelly fish.atlas", true);
        store.setInt("SpineIndex", 3);
        store.setFloat("AdScaleRatio", 1.5f);
        store.setString("1000", "Cup.atlas");
        store.flush();
    }
    sqlite3* db = nullptr;
    // Read-only mode without the create flag makes a missing file an error rather than a new empty
    // database.
    ASSERT_EQ(sqlite3_open_v2(dbPath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    // typeof shows how SQLite really stored each value, apart from the type column: a bool is the
    // integer 1 and a float is a real. ORDER BY fixes the row order for the comparison below, with
    // digits before capitals, so "1000" comes first.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT key, type, typeof(value), CAST(value AS TEXT) FROM settings ORDER BY key",
                                 -1, &stmt, nullptr),
              SQLITE_OK);
    std::vector<std::string> rows;
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        std::string row;
        // Joins the four columns with "|", leaving the separator out before column 0.
        // sqlite3_column_text gives a null pointer for an SQL NULL, so this loop needs rows
        // without NULLs.
        for (int c = 0; c < 4; ++c) row += std::string(c ? "|" : "") + reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
        rows.push_back(row);
    }
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    EXPECT_EQ(rows, (std::vector<std::string>{"1000|string|text|Cup.atlas", "AdScaleRatio|float|real|1.5",
                                              "SpineDataFlag_Jelly fish.atlas|bool|integer|1",
                                              "SpineIndex|int|integer|3"}));
}

// The host shares the file: while it holds the write lock a flush cannot commit, and
// the writes wait for the next flush instead of leaving the file for good.
TEST_F(SqliteSettingsTest, AWriteLockHeldByTheHostDelaysWritesWithoutLosingThem) {
    SqliteSettings store(dir.str());
    store.setInt("SpineIndex", 1);
    store.flush();
    sqlite3* host = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &host), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, and the transaction stays open until the
    // COMMIT below, so the store's next flush falls inside it.
    ASSERT_EQ(sqlite3_exec(host, "BEGIN IMMEDIATE; INSERT INTO settings VALUES('HostPlayerName', 'string', 'Mia')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    store.setInt("SpineIndex", 2);
    store.flush();
    // The failed flush turns isWritable off, yet the read still gives 2, the value that is
    // waiting, and not the committed 1.
    EXPECT_FALSE(store.isWritable());
    EXPECT_EQ(store.getInt("SpineIndex"), 2);
    ASSERT_EQ(sqlite3_exec(host, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(host);
    // The lock is gone by now. This flush has to commit the SpineIndex of 2 left from the failed
    // one together with the new bool, and it makes the store writable again without reopening.
    store.setBool("Ad_Gravity_Bottom", true);
    store.flush();
    EXPECT_TRUE(store.isWritable());
    EXPECT_EQ(store.getString("HostPlayerName"), "Mia");

    SqliteSettings again(dir.str());
    EXPECT_EQ(again.getInt("SpineIndex"), 2);
    EXPECT_TRUE(again.getBool("Ad_Gravity_Bottom", false));
    EXPECT_EQ(again.getString("HostPlayerName"), "Mia");
}

// A number stored under a text-typed key by another program reads as its text.
TEST_F(SqliteSettingsTest, ATextKeyHoldingANumberReadsAsItsDecimalText) {
    { SqliteSettings create(dir.str()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    // Opening and closing a store first created the table. The INSERT names no columns, so it
    // depends on the order key, type, value.
    ASSERT_EQ(sqlite3_exec(db, "INSERT INTO settings VALUES ('1000', 'string', 42), ('1001', 'string', NULL)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    SqliteSettings store(dir.str());
    EXPECT_EQ(store.getString("1000"), "42");
    // The row exists, so its NULL reads as an empty string and the default is not used. The
    // default is for a missing key.
    EXPECT_EQ(store.getString("1001", "default"), "");
    EXPECT_TRUE(store.getStringWithin("1001", 255).present);
}

// Another program (the host, an older build) may store any 64-bit integer.
TEST_F(SqliteSettingsTest, IntegersBeyondTheIntRangeReadClampedNotWrapped) {
    { SqliteSettings create(dir.str()); }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    // The values are chosen so that wrapping would look plausible: 4294968296 is 2^32 + 1000 and
    // would be cut to 1000, and -4294967296 is -2^32 and would become 0. 'top' and 'bottom' sit
    // exactly on the int limits.
    ASSERT_EQ(sqlite3_exec(db,
                           "INSERT INTO settings VALUES ('above', 'int', 4294968296), ('below', 'int', -4294967296),"
                           " ('top', 'int', 2147483647), ('bottom', 'int', -2147483648),"
                           " ('far', 'int', 9223372036854775807)",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);
    SqliteSettings store(dir.str());
    EXPECT_EQ(store.getInt("above"), 2147483647);
    // Written as a subtraction because 2147483648 does not fit an int, so the negated literal
    // would have a wider type.
    EXPECT_EQ(store.getInt("below"), -2147483647 - 1);
    EXPECT_EQ(store.getInt("top"), 2147483647);
    EXPECT_EQ(store.getInt("bottom"), -2147483647 - 1);
    EXPECT_EQ(store.getInt("far"), 2147483647);
    auto lines = capturedLogLines();
    // Five reads, but only 'above', 'below' and 'far' lie outside the range. The two values on the
    // limits are read without a line. Lines come in the order of the reads, so lines[0] belongs to
    // 'above'.
    ASSERT_EQ(lines.size(), 3u) << "one line per clamped read";
    EXPECT_EQ(lines[0], "Settings: 'above' holds 4294968296, outside the int range; read as 2147483647");
}

// A database of a few pages, for the truncation cases.
void writeRealDatabase(const ScratchDir& dir) {
    SqliteSettings store(dir.str());
    // 2000 values of 40 characters make 80,000 bytes before keys and overhead, so half the file is
    // still far more than its header. The keys include SpineDataFlag_1, which the bad-file test
    // asks for later.
    for (int i = 0; i < 2000; ++i) store.setString("SpineDataFlag_" + std::to_string(i), std::string(40, 'x'));
    store.flush();
}

// One way to ruin the database. spoil gets the directory and the database path, and it must leave
// a file at that path because the test measures its size straight afterwards.
struct BadFileCase {
    const char* name;
    std::function<void(const ScratchDir&, const std::string&)> spoil;
};

void PrintTo(const BadFileCase& c, std::ostream* os) { *os << c.name; }

// The cases fail at different depths. Garbage has no SQLite header, and 60 bytes end inside the
// 100-byte header that each SQLite database starts with. The other two have a whole header and are
// bad further in.
const BadFileCase kBadFiles[] = {
    {"garbage", [](const ScratchDir&, const std::string& path) { std::ofstream(path) << "this is not a database"; }},
    {"truncated_header",
     [](const ScratchDir& dir, const std::string& path) { writeRealDatabase(dir); fs::resize_file(path, 60); }},
    {"truncated_half",
     [](const ScratchDir& dir, const std::string& path) {
         writeRealDatabase(dir);
         // The header survives, but it describes pages that are no longer there.
         fs::resize_file(path, fs::file_size(path) / 2);
     }},
    {"foreign_table",
     [](const ScratchDir&, const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         // A sound SQLite file whose settings table lacks the key, type and value columns, so only
         // the schema is wrong.
         sqlite3_exec(db, "CREATE TABLE settings (name TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
};

class BadFile : public SqliteSettingsTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(BadFile, IsMovedAsideAndTheStoreStartsEmpty) {
    GetParam().spoil(dir, dbPath());
    // Measured before the store opens the file, so that the size check below can show that the
    // file was moved whole and not rewritten.
    auto spoiledSize = fs::file_size(dbPath());
    // Two of the cases build their file through a store of their own. Clearing here leaves only
    // what the store under test logs.
    engine::Trace::instance().clearCaptured();

    SqliteSettings store(dir.str());
    EXPECT_TRUE(store.isWritable());
    // The truncated files once held this key, so getting the default back shows that the store
    // starts empty and does not salvage rows.
    EXPECT_EQ(store.getString("SpineDataFlag_1", "empty"), "empty");
    store.setInt("SpineIndex", 1);
    store.flush();

    // Moved aside whole: the file with whatever journal SQLite found or made beside it.
    std::vector<fs::path> aside;
    for (const fs::path& p : filesStartingWith(dir, "settings.db.corrupt-")) {
        const std::string name = p.filename().string();
        // The size check comes first because size() - 4 would wrap round for a shorter name and
        // substr would throw. Names ending in -wal or -shm are left out, so only the database file
        // itself is counted.
        if (name.size() < 4 ||
            (name.substr(name.size() - 4) != "-wal" && name.substr(name.size() - 4) != "-shm"))
            aside.push_back(p);
    }
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), spoiledSize);
    auto lines = capturedLogLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved aside"), std::string::npos) << lines[0];
    SqliteSettings again(dir.str());
    EXPECT_EQ(again.getInt("SpineIndex"), 1);
}

// The generator uses the case name as the test's suffix, so names must stay unique and keep to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, BadFile, ::testing::ValuesIn(kBadFiles),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(SqliteSettingsTest, AnUnusableDirectoryKeepsTheStoreInMemory) {
    // A regular file stands where a parent directory is needed, so "sub" cannot be created. Unlike
    // permission bits, this also holds when the tests run as root.
    std::ofstream(dir / "plain-file") << "x";
    SqliteSettings store((dir / "plain-file" / "sub").string());
    EXPECT_FALSE(store.isWritable());
    store.setString("1000", "alphaA.atlas");
    store.flush();
    store.flush();
    EXPECT_EQ(store.getString("1000"), "alphaA.atlas");
    // Two failed flushes leave the one write waiting: it is neither dropped nor counted twice.
    EXPECT_EQ(store.waitingWrites(), 1u);
    EXPECT_EQ(capturedLogLines().size(), 1u) << "one line, not one per retry";
}

TEST_F(SqliteSettingsTest, AFullDatabaseKeepsEveryWriteWaitingInMemory) {
    SqliteSettings::Options small;
    // Small enough to fill quickly. With 4096-byte pages, 8 pages are 32768 bytes, which is less
    // than 22 values of 1500 bytes.
    small.maxPages = 8;
    SqliteSettings store(dir.str(), small);
    ASSERT_TRUE(store.isWritable());
    store.setInt("early", 1);
    store.flush();
    const std::string big(1500, 'z');
    int written = 0;
    // The count of 1000 ends the loop if the cap never takes effect, and the assertion after it
    // then reports that instead of the test hanging.
    while (store.isWritable() && written < 1000) {
        store.setString("key" + std::to_string(written++), big);
        // written has already been raised in the line above, so the first flush comes after key0,
        // key1 and key2. Flushing in threes lets some batches commit before one fails.
        if (written % 3 == 0) store.flush();
    }
    ASSERT_FALSE(store.isWritable()) << "the page cap never filled";
    store.flush();
    // Unlike the unusable directory, the file can still be read. The loop below therefore has to
    // find every key, whether its value was committed or is still waiting.
    EXPECT_TRUE(store.readsTheFile());
    EXPECT_EQ(store.getInt("early"), 1);
    for (int i = 0; i < written; ++i) ASSERT_EQ(store.getString("key" + std::to_string(i)), big) << i;
    EXPECT_GT(store.waitingWrites(), 0u);
    EXPECT_EQ(capturedLogLines().size(), 1u);
    EXPECT_TRUE(filesStartingWith(dir, "settings.db.corrupt-").empty()) << "a full file is not a bad file";
}

// Runs `writes` in a child process, which then waits to be killed with SIGKILL.
void runAndKill(const std::string& dir, const std::function<void(SqliteSettings&)>& writes) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(ready[0]);
        // Opened after the fork, because an SQLite connection must not be carried from parent to
        // child.
        SqliteSettings store(dir);
        writes(store);
        char ok = 1;
        // The byte goes out only once writes has returned, so the kill cannot arrive halfway
        // through. _exit leaves without running the exit handlers copied from the parent.
        if (write(ready[1], &ok, 1) != 1) _exit(3);
        // Never returns, so the store's destructor does not run and cannot flush what the test
        // left unflushed.
        for (;;) pause();
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // and the assertion fail. Otherwise read would block for good.
    close(ready[1]);
    char ok = 0;
    ASSERT_EQ(read(ready[0], &ok, 1), 1);
    close(ready[0]);
    kill(child, SIGKILL);
    int status = 0;
    // Reaps the child before the caller reopens the database, so the dead process no longer holds
    // its file locks. The status then shows that a signal ended it and not an ordinary exit.
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

TEST_F(SqliteSettingsTest, AProcessKilledAfterItsFlushLosesNothing) {
    runAndKill(dir.str(), [](SqliteSettings& store) {
        store.setInt("SpineResetData", 1001);
        store.setString("1000", "alphaA.atlas");
        store.flush();
    });
    SqliteSettings store(dir.str());
    EXPECT_EQ(store.getInt("SpineResetData"), 1001);
    EXPECT_EQ(store.getString("1000"), "alphaA.atlas");
}

TEST_F(SqliteSettingsTest, AProcessKilledBeforeItsFlushLosesOnlyTheUnflushedWrite) {
    runAndKill(dir.str(), [](SqliteSettings& store) {
        store.setInt("SpineIndex", 1);
        store.flush();
        // Overwrites a value that is already on disk, so the test can tell the flushed 1 from the
        // lost 2. The bool was never flushed at all and must read as its default.
        store.setInt("SpineIndex", 2);
        store.setBool("SpineDataFlag_alphaA.atlas", true);
    });
    SqliteSettings store(dir.str());
    EXPECT_TRUE(store.isWritable());
    EXPECT_EQ(store.getInt("SpineIndex"), 1);
    EXPECT_FALSE(store.getBool("SpineDataFlag_alphaA.atlas", false));
    // Whatever the killed process left beside the database must not make the store treat it as a
    // bad file.
    EXPECT_TRUE(filesStartingWith(dir, "settings.db.corrupt-").empty());
}

}  // namespace
