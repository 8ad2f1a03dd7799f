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
// batched in one open transaction and every flush commits it, so a process killed
// at any moment loses at most the writes since its last flush. Destroying the store
// commits what is pending.
//
// Bad files: a database that cannot be read or fails SQLite's quick check is moved
// aside as settings.db.corrupt-YYYYMMDD-HHMMSS (kept for inspection), one log line is
// written and the store starts empty. When no file can be used at all (read-only or
// missing directory, full disk) the store logs once and keeps working in memory for
// the rest of the process, keeping every value written so far.
#pragma once

#include <map>
#include <string>

#include "engine/store/TypedSettings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteSettings : public TypedSettings {
public:
    static constexpr const char* kFileName = "settings.db";

    struct Options {
        std::string fileName = kFileName;
        // Caps the database at this many pages (0: no cap); lets tests reproduce a full disk.
        int maxPages = 0;
    };

    explicit SqliteSettings(const std::string& directory);
    SqliteSettings(const std::string& directory, Options options);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    // The database file's path.
    const std::string& path() const { return path_; }
    // False once the store has fallen back to memory.
    bool isPersistent() const { return db_ != nullptr; }

protected:
    std::optional<StoredValue> load(const std::string& key) override;
    void save(const std::string& key, const StoredValue& value) override;
    void commit() override;

private:
    enum class OpenResult { Ok, BadFile, Unavailable };

    void openOrFallBack();
    OpenResult tryOpen(std::string& reason);
    bool prepareStatements();
    void closeDatabase();
    std::string moveAside() const;
    void fallBackToMemory(const std::string& reason);
    std::optional<StoredValue> readRow(sqlite3_stmt* stmt, int typeColumn) const;

    std::string path_;
    Options options_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    bool inTransaction_ = false;
    // Writes since the last commit: kept so a failing disk loses none of them.
    std::map<std::string, StoredValue> pending_;
    // The whole store once it works in memory.
    std::map<std::string, StoredValue> memory_;
};

}  // namespace engine
