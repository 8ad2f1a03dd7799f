// SqliteFile.cpp — open, read and write the settings file through SQLite, sorting
// failures into Corrupt and Unusable (see the header).
#include "engine/store/SqliteFile.h"

#include <sqlite3.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <limits>

#include "engine/platform/Log.h"

namespace engine {
namespace {

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value);";
// A newer build may have raised the version: it is never lowered.
const char* const kVersion = "PRAGMA user_version = 1";

// A stored text comes through sqlite3_blob so that its size is known before any of
// it is read; typeof() reads only the record header.
const char* const kSelect =
    "SELECT type,"
    " CASE WHEN type = 'string' AND typeof(value) IN ('text', 'blob') THEN NULL ELSE value END,"
    " rowid, typeof(value) IN ('text', 'blob')"
    " FROM settings WHERE key = ?1";

SqliteFile::Verdict verdictOf(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? SqliteFile::Verdict::Corrupt
                                                                 : SqliteFile::Verdict::Unusable;
}

// Runs a statement that returns one text cell (a pragma); empty on failure.
std::string singleText(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* stmt = nullptr;
    std::string out;
    rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            if (text) out = reinterpret_cast<const char*>(text);
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return out;
}

// file: URI of `path` for the immutable open; '%', '?' and '#' would end the path.
std::string snapshotUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20) {
            char buf[4];
            std::snprintf(buf, sizeof buf, "%%%02X", c);
            uri += buf;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + "?immutable=1";
}

void bindValue(sqlite3_stmt* stmt, int column, const StoredValue& v) {
    switch (v.type) {
        case StoredType::Bool:
        case StoredType::Int: sqlite3_bind_int64(stmt, column, v.integer); break;
        case StoredType::Float: sqlite3_bind_double(stmt, column, v.real); break;
        case StoredType::String:
            sqlite3_bind_text64(stmt, column, v.text.data(), v.text.size(), SQLITE_STATIC, SQLITE_UTF8);
            break;
    }
}

// The tables of the open database other than SQLite's own, comma-separated.
std::string userTables(sqlite3* db, int& rc) {
    return singleText(db,
                      "SELECT group_concat(name, ', ') FROM sqlite_schema"
                      " WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                      rc);
}

bool hasOurSettingsTable(sqlite3* db) {
    sqlite3_stmt* stmt = nullptr;
    const bool ok = sqlite3_prepare_v2(db, "SELECT key, type, value FROM settings LIMIT 0", -1,
                                       &stmt, nullptr) == SQLITE_OK;
    sqlite3_finalize(stmt);
    return ok;
}

// The main file read alone, as it is on disk, whatever a -wal beside it says.
bool mainFileHasOurTable(const std::string& path) {
    sqlite3* db = nullptr;
    bool ours = false;
    if (sqlite3_open_v2(snapshotUri(path).c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                        nullptr) == SQLITE_OK)
        ours = hasOurSettingsTable(db);
    sqlite3_close_v2(db);
    return ours;
}

bool nonEmptyFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && st.st_size > 0;
}

// Steps a statement once and makes it reusable; the SQLite result code.
int stepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

}  // namespace

SqliteFile::~SqliteFile() { close(); }

SqliteFile::Outcome SqliteFile::open(const std::string& path, Access access, bool check, int maxPages) {
    close();
    access_ = access;
    int flags = access == Access::ReadWrite ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE : SQLITE_OPEN_READONLY;
    std::string name = path;
    if (access == Access::Snapshot) {
        flags |= SQLITE_OPEN_URI;
        name = snapshotUri(path);
    }
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) return failure(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Until the file is found to be ours, closing must not fold a -wal into it: a file
    // that is not ours (or a -wal that is not its own) is moved aside as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_handler(db_, &SqliteFile::onBusy, this);
    if (access == Access::ReadWrite && sqlite3_db_readonly(db_, "main") == 1) {
        // SQLite quietly opens a file it may not write read-only; for us that is a
        // file that cannot take writes.
        close();
        return {Verdict::Unusable, "the file is read-only"};
    }
    if (check) {
        std::string verdict = singleText(db_, "PRAGMA quick_check", rc);
        if (rc != SQLITE_OK) return failure(rc);
        if (verdict != "ok") {
            close();
            return {Verdict::Corrupt, "quick check: " + verdict};
        }
    }
    if (access == Access::ReadWrite) {
        Outcome ours = checkItIsOurs(path);
        if (!ours.ok()) return ours;
        Outcome configured = configureForWriting(maxPages);
        if (!configured.ok()) return configured;
        if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK)
            return failure(rc);
        const std::string version = singleText(db_, "PRAGMA user_version", rc);
        if (rc == SQLITE_OK && version == "0")
            rc = sqlite3_exec(db_, kVersion, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return failure(rc);
    }
    Outcome prepared = prepareStatements();
    // Ours: the last close folds the -wal in and removes it, as SQLite does by default.
    if (prepared.ok()) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return prepared;
}

// Before anything is written: a database of other tables is another program's, and
// a -wal that hides our table belongs to another database. Either is left as found.
SqliteFile::Outcome SqliteFile::checkItIsOurs(const std::string& path) {
    if (hasOurSettingsTable(db_)) return {};
    int rc = SQLITE_OK;
    const std::string tables = userTables(db_, rc);
    if (rc != SQLITE_OK) return failure(rc);
    if (nonEmptyFile(path + "-wal") && mainFileHasOurTable(path)) {
        close();
        return {Verdict::Corrupt, "the -wal beside it belongs to another database"};
    }
    if (tables.empty()) return {};  // nothing in it yet: a new store
    close();
    const bool settingsOfAnotherShape =
        (", " + tables + ",").find(", settings,") != std::string::npos;
    if (settingsOfAnotherShape)
        return {Verdict::Corrupt, "unexpected schema: a settings table of another shape"};
    return {Verdict::Corrupt, "another program's database (tables " + tables + ")"};
}

SqliteFile::Outcome SqliteFile::configureForWriting(int maxPages) {
    int rc = SQLITE_OK;
    std::string mode = singleText(db_, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return failure(rc);
    if (mode != "wal") {
        close();
        return {Verdict::Unusable, "journal mode " + mode + " instead of wal"};
    }
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failure(rc);
    if (maxPages > 0) {
        std::string pragma = "PRAGMA max_page_count=" + std::to_string(maxPages);
        sqlite3_exec(db_, pragma.c_str(), nullptr, nullptr, nullptr);
    }
    return {};
}

SqliteFile::Outcome SqliteFile::prepareStatements() {
    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    bool ok = prepare(kSelect, &select_);
    if (ok && access_ == Access::ReadWrite) {
        ok = prepare("INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)", &upsert_) &&
             prepare("BEGIN IMMEDIATE", &begin_) && prepare("COMMIT", &commit_);
    }
    if (ok) return {};
    // A reader may meet a file no one has written a setting to yet: nothing to read.
    if (access_ != Access::ReadWrite && !select_ && !hasSettingsTable()) return {};
    std::string reason = std::string("unexpected schema: ") + sqlite3_errmsg(db_);
    close();
    return {Verdict::Corrupt, reason};
}

bool SqliteFile::hasSettingsTable() {
    int rc = SQLITE_OK;
    std::string found = singleText(db_, "SELECT name FROM sqlite_schema WHERE name = 'settings'", rc);
    return rc != SQLITE_OK || !found.empty();
}

SqliteFile::Outcome SqliteFile::failure(int rc) {
    std::string reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (db_) {
        int code = sqlite3_extended_errcode(db_);
        if (code != SQLITE_OK) rc = code;
    }
    close();
    return {verdictOf(rc), reason};
}

void SqliteFile::close() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &begin_, &commit_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::optional<StoredValue> SqliteFile::read(const std::string& key, size_t maxTextBytes, size_t& textSize) {
    textSize = 0;
    if (!select_) return std::nullopt;
    sqlite3_bind_text64(select_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
    std::optional<StoredValue> v;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) {
        const unsigned char* typeText = sqlite3_column_text(select_, 0);
        std::optional<StoredType> type =
            typeText ? storedTypeFromName(reinterpret_cast<const char*>(typeText)) : std::nullopt;
        if (type == StoredType::String && sqlite3_column_int(select_, 3)) {
            // Read while the statement still holds its snapshot of the row.
            v = readText(sqlite3_column_int64(select_, 2), maxTextBytes, textSize);
        } else if (type) {
            v = StoredValue{*type, 0, 0.0, {}};
            switch (*type) {
                case StoredType::Bool: v->integer = sqlite3_column_int64(select_, 1) != 0; break;
                case StoredType::Int: v->integer = sqlite3_column_int64(select_, 1); break;
                case StoredType::Float: v->real = sqlite3_column_double(select_, 1); break;
                case StoredType::String: {
                    // Another program stored a number or nothing as text.
                    const unsigned char* text = sqlite3_column_text(select_, 1);
                    if (text) v->text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(select_, 1));
                    textSize = v->text.size();
                    if (textSize > maxTextBytes) v->text.clear();
                    break;
                }
            }
        }
    } else if (rc != SQLITE_DONE) {
        log("Settings: reading '%s' failed: %s", key.c_str(), sqlite3_errmsg(db_));
    }
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return v;
}

std::optional<StoredValue> SqliteFile::readText(int64_t rowid, size_t maxTextBytes, size_t& textSize) {
    sqlite3_blob* blob = nullptr;
    if (sqlite3_blob_open(db_, "main", "settings", "value", rowid, 0, &blob) != SQLITE_OK) {
        log("Settings: reading a stored text failed: %s", sqlite3_errmsg(db_));
        sqlite3_blob_close(blob);
        return std::nullopt;
    }
    StoredValue v = StoredValue::ofString({});
    textSize = static_cast<size_t>(sqlite3_blob_bytes(blob));
    if (textSize <= maxTextBytes) {
        v.text.resize(textSize);
        if (textSize > 0 && sqlite3_blob_read(blob, v.text.data(), static_cast<int>(textSize), 0) != SQLITE_OK) {
            log("Settings: reading a stored text failed: %s", sqlite3_errmsg(db_));
            sqlite3_blob_close(blob);
            return std::nullopt;
        }
    }
    sqlite3_blob_close(blob);
    return v;
}

SqliteFile::Outcome SqliteFile::writeAll(const std::map<std::string, StoredValue>& values) {
    if (!isWritable()) return {Verdict::Unusable, "not open for writing"};
    int rc = stepOnce(begin_);
    if (rc != SQLITE_DONE) {
        Outcome out{verdictOf(rc), sqlite3_errmsg(db_)};
        rollBack();
        return out;
    }
    for (const auto& [key, value] : values) {
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        sqlite3_bind_text(upsert_, 2, storedTypeName(value.type), -1, SQLITE_STATIC);
        bindValue(upsert_, 3, value);
        rc = stepOnce(upsert_);
        if (rc != SQLITE_DONE) break;
    }
    if (rc == SQLITE_DONE) rc = stepOnce(commit_);
    if (rc == SQLITE_DONE) return {};
    Outcome out{verdictOf(rc), sqlite3_errmsg(db_)};
    rollBack();
    return out;
}

int SqliteFile::onBusy(void* self, int attempt) {
    auto* file = static_cast<SqliteFile*>(self);
    const auto now = std::chrono::steady_clock::now();
    if (attempt == 0) file->busySince_ = now;
    const long waited = static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(now - file->busySince_).count());
    if (waited >= file->busyWaitMs_) return 0;
    if (file->busyHook_) file->busyHook_();
    const long pause =
        std::min<long>({1L << std::min(attempt, 6), 50L, file->busyWaitMs_ - waited});
    sqlite3_sleep(static_cast<int>(std::max(pause, 1L)));
    return 1;
}

SqliteFile::Outcome SqliteFile::copyTo(const std::string& path) {
    if (!db_) return {Verdict::Unusable, "not open"};
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "VACUUM INTO ?1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_bind_text64(stmt, 1, path.data(), path.size(), SQLITE_STATIC, SQLITE_UTF8);
        rc = sqlite3_step(stmt);
    }
    Outcome out;
    if (rc != SQLITE_DONE) out = {verdictOf(rc), sqlite3_errmsg(db_)};
    sqlite3_finalize(stmt);
    return out;
}

void SqliteFile::releaseJournal() {
    if (db_) sqlite3_exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", nullptr, nullptr, nullptr);
}

void SqliteFile::rollBack() {
    if (db_ && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

}  // namespace engine
