// SqliteSettingsHost_test.cpp — what the host can do to the shared file behind the
// game's back: leave a -wal of another database beside it, put another program's
// database there, hold its write lock, delete, rename or replace it mid-run.
#include <sqlite3.h>

#include <filesystem>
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

std::vector<std::string> logLines() {
    std::vector<std::string> lines;
    for (const auto& e : engine::Trace::instance().captured())
        if (e.value("ev", "") == "log") lines.push_back(e.value("text", ""));
    return lines;
}

int linesContaining(const std::string& part) {
    int n = 0;
    for (const std::string& l : logLines()) n += l.find(part) != std::string::npos;
    return n;
}

// One SQL statement's first cell as text, on a connection of its own ("" when none).
std::string query(const std::string& uri, const std::string& sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(uri.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI,
                        nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0))
            out = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

void exec(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

std::vector<fs::path> movedAside(const ScratchDir& dir) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::directory_iterator(dir.str()))
        if (entry.path().filename().string().rfind("settings.db.corrupt-", 0) == 0)
            out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

class SqliteSettingsHost : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Trace::instance().setCapture(true);
        engine::Trace::instance().clearCaptured();
    }
    void TearDown() override {
        engine::Trace::instance().setCapture(false);
        engine::setLogToStderr(true);
    }
    std::string dbPath() const { return (dir / "settings.db").string(); }

    // A good store holding the host's own row and one of the game's.
    void writeGoodStore() {
        SqliteSettings store(dir.str());
        store.setString("HostPlayerName", "Mia");
        store.setInt("SpineIndex", 3);
        store.flush();
    }

    ScratchDir dir;
};

// A -wal left by another database (here one of another program) would be replayed
// over the store at open: the store is moved aside with it instead, and the main
// file of the copy still holds every row.
TEST_F(SqliteSettingsHost, AForeignWalBesideAGoodStoreMovesTheStoreAsideWhole) {
    writeGoodStore();
    ASSERT_FALSE(fs::exists(dbPath() + "-wal"));
    {
        // Another database in WAL mode, its last commit still in its -wal.
        const std::string other = (dir / "other.db").string();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA wal_autocheckpoint=0; CREATE TABLE scores(x);"
                     "INSERT INTO scores VALUES(1)",
                     nullptr, nullptr, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        fs::copy_file(other + "-wal", dbPath() + "-wal");
        sqlite3_close(db);
    }
    engine::Trace::instance().clearCaptured();

    SqliteSettings store(dir.str());
    EXPECT_TRUE(store.isWritable());
    EXPECT_EQ(store.getString("HostPlayerName", "none"), "none");
    EXPECT_EQ(linesContaining("the -wal beside it belongs to another database"), 1);

    const auto aside = movedAside(dir);
    ASSERT_GE(aside.size(), 2u) << "the file and its -wal";
    EXPECT_EQ(aside.back().string(), aside.front().string() + "-wal");
    // Nothing was replayed into the copy: read alone, it is the store as it was.
    EXPECT_EQ(query("file:" + aside[0].string() + "?immutable=1",
                    "SELECT value FROM settings WHERE key = 'HostPlayerName'"),
              "Mia");
}

// Another program's database is not ours: it gets no settings table, nothing of it
// changes, and it is moved aside like any file that cannot serve as the store.
TEST_F(SqliteSettingsHost, AnotherProgramsDatabaseIsLeftAloneAndMovedAside) {
    exec(dbPath(),
         "CREATE TABLE scores(player TEXT, points INT); INSERT INTO scores VALUES('Mia', 12);"
         "PRAGMA user_version = 42");
    const auto before = fs::file_size(dbPath());

    SqliteSettings store(dir.str());
    store.setInt("SpineIndex", 1);
    store.flush();

    const auto aside = movedAside(dir);
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(fs::file_size(aside[0]), before);
    const std::string uri = "file:" + aside[0].string() + "?mode=ro";
    EXPECT_EQ(query(uri, "SELECT group_concat(name) FROM sqlite_schema WHERE type = 'table'"),
              "scores");
    EXPECT_EQ(query(uri, "PRAGMA user_version"), "42");
    EXPECT_EQ(query(uri, "PRAGMA journal_mode"), "delete")
        << "not even its journal mode is changed";
    EXPECT_EQ(linesContaining("another program's database (tables scores)"), 1);
    EXPECT_EQ(SqliteSettings(dir.str()).getInt("SpineIndex"), 1);
}

// Our store written by a newer build: used as it is, its version never lowered.
TEST_F(SqliteSettingsHost, ANewerVersionIsKept) {
    writeGoodStore();
    exec(dbPath(), "PRAGMA user_version = 7");
    {
        SqliteSettings store(dir.str());
        EXPECT_EQ(store.getString("HostPlayerName"), "Mia");
        store.setInt("SpineIndex", 4);
        store.flush();
    }
    EXPECT_EQ(query(dbPath(), "PRAGMA user_version"), "7");
    EXPECT_TRUE(movedAside(dir).empty());
    EXPECT_EQ(SqliteSettings(dir.str()).getInt("SpineIndex"), 4);
}

TEST_F(SqliteSettingsHost, ANewStoreIsVersionOne) {
    { SqliteSettings store(dir.str()); }
    EXPECT_EQ(query(dbPath(), "PRAGMA user_version"), "1");
}

// The host's connection holds the write lock for the whole wait of a flush: the
// writes wait in memory; at exit the last commit keeps trying and gets through once
// the host lets go (here at its third retry).
TEST_F(SqliteSettingsHost, AtExitALockIsWaitedOnAndTheWritesArrive) {
    writeGoodStore();
    sqlite3* host = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &host), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(host, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    int retries = 0;
    bool exiting = false;
    SqliteSettings::Options options;
    options.busyHook = [&] {
        ++retries;
        if (exiting && retries >= 3 && host) {
            sqlite3_exec(host, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(host);
            host = nullptr;
        }
    };
    {
        SqliteSettings store(dir.str(), options);
        int afterFirst = 0;
        for (int i = 0; i < 24; ++i) {
            store.setInt("pending" + std::to_string(i), i);
            store.flush();
            if (i == 0) afterFirst = retries;
        }
        EXPECT_FALSE(store.isWritable());
        EXPECT_EQ(store.waitingWrites(), 24u);
        EXPECT_GT(afterFirst, 0) << "the first flush waited on the lock";
        EXPECT_EQ(retries, afterFirst) << "the next ones tried once, without waiting again";
        retries = 0;
        exiting = true;
    }
    ASSERT_EQ(host, nullptr) << "the exit never waited on the lock";
    SqliteSettings again(dir.str());
    for (int i = 0; i < 24; ++i) EXPECT_EQ(again.getInt("pending" + std::to_string(i), -1), i);
    EXPECT_EQ(linesContaining("they are lost"), 0);
}

// A lock the host lets go of within the flush's short wait costs nothing: the same
// flush gets through.
TEST_F(SqliteSettingsHost, AFlushWaitsOutAShortLock) {
    writeGoodStore();
    sqlite3* host = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &host), SQLITE_OK);
    SqliteSettings::Options options;
    int retries = 0;
    options.busyHook = [&] {
        if (++retries == 2 && host) {
            sqlite3_exec(host, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_close(host);
            host = nullptr;
        }
    };
    SqliteSettings store(dir.str(), options);
    ASSERT_EQ(sqlite3_exec(host, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.setInt("SpineIndex", 9);
    store.flush();
    EXPECT_EQ(host, nullptr);
    EXPECT_TRUE(store.isWritable());
    EXPECT_EQ(store.waitingWrites(), 0u);
    EXPECT_EQ(query(dbPath(), "SELECT value FROM settings WHERE key = 'SpineIndex'"), "9");
    EXPECT_EQ(linesContaining("cannot write"), 0);
}

TEST_F(SqliteSettingsHost, AtExitALockHeldPastTheBoundLosesTheWritesWithALine) {
    writeGoodStore();
    sqlite3* host = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &host), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(host, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    SqliteSettings::Options options;
    options.exitWaitMs = 100;
    {
        SqliteSettings store(dir.str(), options);
        store.setInt("late", 1);
        store.flush();
    }
    sqlite3_exec(host, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(host);
    EXPECT_EQ(linesContaining("Settings: 1 writes could not reach " + dbPath() +
                              " before exit; they are lost"),
              1);
}

// The host deletes or renames the file while the game runs: the next flush notices
// and puts a new store at the path holding everything, old rows and new writes.
struct Removal {
    const char* name;
    enum { Delete, Rename, RemoveDirectory } how;
};
void PrintTo(const Removal& c, std::ostream* os) { *os << c.name; }

class FileGone : public SqliteSettingsHost, public ::testing::WithParamInterface<Removal> {};

TEST_P(FileGone, AfterTheNextFlushANewStoreHoldsEverything) {
    SqliteSettings store(dir.str());
    store.setString("HostPlayerName", "Mia");
    store.setInt("SpineIndex", 3);
    store.flush();
    switch (GetParam().how) {
        case Removal::Delete: fs::remove(dbPath()); break;
        case Removal::Rename: fs::rename(dbPath(), dir / "kept.db"); break;
        case Removal::RemoveDirectory: fs::remove_all(dir.str()); break;
    }
    store.setInt("SpineIndex", 4);
    store.setBool("Ad_Gravity_Bottom", true);
    store.flush();
    EXPECT_TRUE(store.isWritable());
    ASSERT_TRUE(fs::exists(dbPath()));
    EXPECT_EQ(
        linesContaining("was deleted or moved away while the game ran; a new one holds everything"),
        1);
    store.setInt("after", 5);
    store.flush();

    SqliteSettings reader(dir.str());
    EXPECT_EQ(reader.getString("HostPlayerName"), "Mia");
    EXPECT_EQ(reader.getInt("SpineIndex"), 4);
    EXPECT_TRUE(reader.getBool("Ad_Gravity_Bottom", false));
    EXPECT_EQ(reader.getInt("after"), 5);
    if (GetParam().how == Removal::Rename) {
        EXPECT_EQ(query("file:" + (dir / "kept.db").string() + "?mode=ro",
                        "SELECT value FROM settings WHERE key = 'HostPlayerName'"),
                  "Mia");
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, FileGone,
                         ::testing::Values(Removal{"deleted", Removal::Delete},
                                           Removal{"renamed", Removal::Rename},
                                           Removal{"directoryRemoved", Removal::RemoveDirectory}),
                         [](const auto& row) { return std::string(row.param.name); });

// The host put a file of its own in the store's place: it is taken as the store, and
// the game's new writes go into it.
TEST_F(SqliteSettingsHost, AFileTheHostPutInItsPlaceIsTakenAndWrittenTo) {
    SqliteSettings store(dir.str());
    store.setInt("SpineIndex", 3);
    store.flush();
    fs::rename(dbPath(), dir / "old.db");
    {
        SqliteSettings hostStore((dir / "host").string());
        hostStore.setString("HostPlayerName", "Noor");
        hostStore.flush();
    }
    fs::rename(dir / "host" / "settings.db", dbPath());
    store.setInt("SpineIndex", 4);
    store.flush();
    EXPECT_EQ(linesContaining("was replaced while the game ran"), 1);
    SqliteSettings reader(dir.str());
    EXPECT_EQ(reader.getString("HostPlayerName"), "Noor");
    EXPECT_EQ(reader.getInt("SpineIndex"), 4);
}

// A batch: each flush is traced, none commits until the batch (and an outer one) ends.
TEST_F(SqliteSettingsHost, FlushesInABatchCommitOnceAtItsEnd) {
    SqliteSettings store(dir.str());
    const size_t before = store.commitCount();
    {
        engine::SettingsBatch outer(store);
        {
            engine::SettingsBatch inner(store);
            for (int i = 0; i < 3; ++i) {
                store.setInt("k" + std::to_string(i), i);
                store.flush();
            }
        }
        EXPECT_EQ(query(dbPath(), "SELECT count(*) FROM settings"), "0")
            << "nothing committed inside the batch";
        EXPECT_EQ(store.getInt("k2", -1), 2) << "reads see the writes at once";
    }
    EXPECT_EQ(store.commitCount() - before, 1u);
    EXPECT_EQ(query(dbPath(), "SELECT count(*) FROM settings"), "3");
    int flushes = 0;
    for (const auto& e : engine::Trace::instance().captured())
        flushes += e.value("ev", "") == "store" && e.value("op", "") == "flush";
    EXPECT_EQ(flushes, 3);
}

}  // namespace
