// SqliteFile.h — one connection to the settings file, and what SQLite said about it.
//
// SqliteSettings decides what to do with the file (use it, move it aside, keep
// writes in memory until it takes them); this class only opens, reads and writes,
// and sorts every failure into one of two kinds:
//   Corrupt   SQLite itself says the file is not a database or is damaged
//             (SQLITE_NOTADB, SQLITE_CORRUPT, a failed quick check), or its
//             settings table has another shape: the file can never serve as ours.
//   Unusable  anything else: an I/O error, a full disk, no permission, a read-only
//             file or mount, a lock held elsewhere. The file may be perfectly good
//             and must be kept where it is.
// The schema and the journal mode are the ones documented in SqliteSettings.h.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/store/StoredValue.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteFile {
public:
    enum class Access {
        ReadWrite,   // WAL journal; the schema is created when missing
        ReadOnly,    // an ordinary reader: sees what the WAL holds, needs the -shm file
        Snapshot,    // immutable: reads the main file alone, takes no lock, needs nothing
                     // writable (a read-only mount, a directory that refuses the -shm)
    };
    enum class Verdict { Ok, Corrupt, Unusable };
    struct Outcome {
        Verdict verdict = Verdict::Ok;
        std::string reason;   // SQLite's own words, for the log
        bool ok() const { return verdict == Verdict::Ok; }
    };

    SqliteFile() = default;
    ~SqliteFile();
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    // Opens `path`. `check` runs SQLite's quick check; `maxPages` caps a writable
    // database at that many pages (0: no cap).
    Outcome open(const std::string& path, Access access, bool check, int maxPages = 0);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    bool isWritable() const { return isOpen() && access_ == Access::ReadWrite; }

    // The value under `key`, or nothing when absent. A text longer than
    // `maxTextBytes` is not read: it comes back empty, `textSize` says its length.
    // A failed read is logged and reads as absent.
    std::optional<StoredValue> read(const std::string& key, size_t maxTextBytes, size_t& textSize);
    // Writes every value in one transaction; on failure nothing is written.
    Outcome writeAll(const std::map<std::string, StoredValue>& values);
    // Writes a whole copy of the database to `path` (which must not exist).
    Outcome copyTo(const std::string& path);
    // Folds the -wal into the file the connection holds and empties it, before the
    // connection lets go of a file that is no longer at its path.
    void releaseJournal();

    // How long a statement waits for a lock another connection holds (the host's)
    // before it fails as busy; retried with growing pauses meanwhile.
    void setBusyWait(long ms) { busyWaitMs_ = ms; }
    // Called at each retry on a lock (tests release the lock from it).
    void setBusyHook(std::function<void()> hook) { busyHook_ = std::move(hook); }

private:
    static int onBusy(void* self, int attempt);
    Outcome checkItIsOurs(const std::string& path);
    Outcome failure(int rc);
    Outcome configureForWriting(int maxPages);
    Outcome prepareStatements();
    bool hasSettingsTable();
    std::optional<StoredValue> readText(int64_t rowid, size_t maxTextBytes, size_t& textSize);
    void rollBack();

    sqlite3* db_ = nullptr;
    Access access_ = Access::ReadWrite;
    sqlite3_stmt* select_ = nullptr;   // type, value (text left out), rowid
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    long busyWaitMs_ = 0;
    std::chrono::steady_clock::time_point busySince_;
    std::function<void()> busyHook_;
};

}  // namespace engine
