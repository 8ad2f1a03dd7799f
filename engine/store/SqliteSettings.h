// SqliteSettings.h — the settings store kept in an SQLite file, shared with the host.
//
// File: <directory>/settings.db (the game passes the engine's writable directory).
// Schema, readable by any SQLite client:
//
//   CREATE TABLE settings (
//       key   TEXT PRIMARY KEY NOT NULL,   -- any UTF-8 text, e.g. "SpineDataFlag_Jelly fish.atlas"
//       type  TEXT NOT NULL,               -- 'bool' | 'int' | 'float' | 'string'
//       value                              -- INTEGER (bool 0/1, int), REAL (float), TEXT (string)
//   );
//   PRAGMA user_version = 1;
//
// A value keeps the type it was written with; reading it as another type returns the
// caller's default (a bool stored as 1 is not the int 1).
//
// Durability: WAL journal with synchronous=NORMAL. Writes between two flushes are
// kept in memory (reads see them at once) and every flush commits them in one
// transaction, so a process killed at any moment loses at most the writes since its
// last flush, and no lock is held on the shared file between flushes. Destroying the
// store commits what is pending.
//
// The file is the host's too, so the store never gives it up lightly:
// - Only a file that cannot serve as the store is moved aside, whole (with its -wal
//   and -shm), as settings.db.corrupt-YYYYMMDD-HHMMSS (kept for inspection), with
//   one log line; the store then starts empty in a fresh file. That is a file SQLite
//   itself calls damaged (not a database, corrupt, a failed quick check), one whose
//   settings table has another shape, another program's database (tables of its own
//   and no settings table), and a good store beside a -wal that belongs to another
//   database. Nothing is written to such a file first: no table added, no journal
//   replayed into it. A user_version above ours is kept, never lowered.
// - A lock another connection holds (the host's) is waited on for a short bound, then
//   the writes wait for the next flush, which tries again at once (no second wait
//   while they wait); at exit the last commit keeps trying for a longer bound, and
//   writes that still cannot go are logged as lost.
// - The host may delete, rename or replace the file while the game runs: each flush
//   notices (the file's identity), puts a new store at the path with everything the
//   old file held, or takes the host's new file, and writes what waits into it.
// - A file that cannot take writes (full disk, I/O error, no permission, read-only
//   file or mount, missing or unusable directory) stays where it is. The store reads
//   what it can (read-only, or an immutable snapshot of the main file when not even
//   a reader's -shm can be made), keeps every write in memory, and tries the file
//   again at each flush; one log line when writes start waiting, one when they reach
//   the file again.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/store/SqliteFile.h"
#include "engine/store/TypedSettings.h"

namespace engine {

class SqliteSettings : public TypedSettings {
public:
    static constexpr const char* kFileName = "settings.db";

    struct Options {
        std::string fileName = kFileName;
        // Caps the database at this many pages (0: no cap); lets tests reproduce a full disk.
        int maxPages = 0;
        // How long a flush waits on a lock the host holds before its writes wait for
        // the next flush: short, since the game's frame waits too.
        long busyWaitMs = 50;
        // At exit there is no next flush: the last commit keeps trying this long.
        long exitWaitMs = 10000;
        // Called at each retry on a lock (lets tests release the lock mid-wait).
        std::function<void()> busyHook;
    };

    explicit SqliteSettings(const std::string& directory);
    SqliteSettings(const std::string& directory, Options options);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    // The database file's path.
    const std::string& path() const { return path_; }
    // The three below take no lock: for tests and diagnostics, not for a host thread.
    // True while every flush reaches the file; false while writes wait in memory.
    bool isWritable() const;
    // True when the settings the file held could be read.
    bool readsTheFile() const { return file_ && file_->isOpen(); }
    // Writes not yet in the file.
    size_t waitingWrites() const { return pending_.size(); }
    // Transactions committed to the file so far.
    size_t commitCount() const { return commits_; }

protected:
    std::optional<StoredValue> load(const std::string& key) override;
    std::optional<StoredValue> loadWithin(const std::string& key, size_t maxTextBytes,
                                          size_t& textSize) override;
    void save(const std::string& key, const StoredValue& value) override;
    void commit() override;

private:
    // A writable connection in `file_`, moving a damaged file aside first; false
    // with the reason when the file cannot take writes now.
    bool openForWriting(std::string& reason);
    // The best reader the file allows, or none.
    void openForReading();
    std::string moveAside() const;
    void startWaiting(const std::string& reason);
    void noteFileIdentity();
    // The file at path_ is no longer the one the connection writes (deleted, renamed,
    // replaced by the host).
    bool fileWasMoved() const;
    // Puts a store back at path_: a copy of what the old file held and what waits, or,
    // when the host put another file there, that file with what waits.
    void followMovedFile();
    void commitPending();

    std::string path_;
    Options options_;
    std::unique_ptr<SqliteFile> file_;
    // The quick check has passed once; reopening for a retry does not repeat it.
    bool checked_ = false;
    // Writes are waiting for the file (the log said so).
    bool waiting_ = false;
    // The destructor's last commit runs: locks are waited on for exitWaitMs.
    bool exiting_ = false;
    // Every write since the last successful commit.
    std::map<std::string, StoredValue> pending_;
    size_t commits_ = 0;
    // Device and inode of the file the connection writes.
    unsigned long long fileDevice_ = 0, fileInode_ = 0;
};

}  // namespace engine
