// SqliteSettings.cpp — SQLite backend of the settings store (see the header for the
// schema, the durability rule and what happens to bad files).
#include "engine/store/SqliteSettings.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS settings ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " type TEXT NOT NULL,"
    " value);"
    "PRAGMA user_version = 1;";

bool isBadFileCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_CANTOPEN ||
           primary == SQLITE_IOERR || primary == SQLITE_PERM || primary == SQLITE_AUTH;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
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
        }
    }
    sqlite3_finalize(stmt);
    return out;
}

void bindKey(sqlite3_stmt* stmt, const std::string& key) {
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

void bindValue(sqlite3_stmt* stmt, int column, const StoredValue& v) {
    switch (v.type) {
        case StoredType::Bool:
        case StoredType::Int: sqlite3_bind_int64(stmt, column, v.integer); break;
        case StoredType::Float: sqlite3_bind_double(stmt, column, v.real); break;
        case StoredType::String:
            sqlite3_bind_text(stmt, column, v.text.data(), static_cast<int>(v.text.size()), SQLITE_STATIC);
            break;
    }
}

// Steps a write statement once and makes it reusable; the SQLite result code.
int stepOnce(sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    return rc;
}

}  // namespace

SqliteSettings::SqliteSettings(const std::string& directory) : SqliteSettings(directory, Options{}) {}

SqliteSettings::SqliteSettings(const std::string& directory, Options options)
    : path_((fs::path(directory) / options.fileName).string()), options_(std::move(options)) {
    openOrFallBack();
}

SqliteSettings::~SqliteSettings() {
    if (inTransaction_) commit();
    closeDatabase();
}

void SqliteSettings::openOrFallBack() {
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    std::string reason;
    OpenResult result = tryOpen(reason);
    if (result == OpenResult::BadFile) {
        closeDatabase();
        std::string aside = moveAside();
        if (aside.empty()) {
            fallBackToMemory("unusable file " + path_ + " (" + reason + ") could not be moved aside");
            return;
        }
        log("Settings: %s is unreadable or corrupt (%s); moved aside to %s, starting with an empty store",
            path_.c_str(), reason.c_str(), aside.c_str());
        result = tryOpen(reason);
    }
    if (result != OpenResult::Ok) fallBackToMemory("cannot open " + path_ + " (" + reason + ")");
}

SqliteSettings::OpenResult SqliteSettings::tryOpen(std::string& reason) {
    bool existed = fs::exists(path_);
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        bool bad = existed && isBadFileCode(code);
        closeDatabase();
        return bad ? OpenResult::BadFile : OpenResult::Unavailable;
    };
    if (rc != SQLITE_OK) return fail(rc);
    std::string mode = singleText(db_, "PRAGMA journal_mode=WAL", rc);
    if (rc != SQLITE_OK) return fail(rc);
    if (mode != "wal") {
        reason = "journal mode " + mode + " instead of wal";
        closeDatabase();
        return OpenResult::Unavailable;
    }
    if ((rc = sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if (options_.maxPages > 0) {
        std::string pragma = "PRAGMA max_page_count=" + std::to_string(options_.maxPages);
        sqlite3_exec(db_, pragma.c_str(), nullptr, nullptr, nullptr);
    }
    std::string check = singleText(db_, "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        reason = "quick check: " + check;
        closeDatabase();
        return existed ? OpenResult::BadFile : OpenResult::Unavailable;
    }
    if ((rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr)) != SQLITE_OK) return fail(rc);
    if (!prepareStatements()) {
        // The table exists with another shape: not a file of ours.
        reason = std::string("unexpected schema: ") + sqlite3_errmsg(db_);
        closeDatabase();
        return existed ? OpenResult::BadFile : OpenResult::Unavailable;
    }
    return OpenResult::Ok;
}

bool SqliteSettings::prepareStatements() {
    auto prepare = [&](const char* sql, sqlite3_stmt** out) {
        return sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, out, nullptr) == SQLITE_OK;
    };
    return prepare("SELECT type, value FROM settings WHERE key = ?1", &select_) &&
           prepare("INSERT OR REPLACE INTO settings(key, type, value) VALUES(?1, ?2, ?3)", &upsert_) &&
           prepare("BEGIN", &begin_) && prepare("COMMIT", &commit_);
}

void SqliteSettings::closeDatabase() {
    for (sqlite3_stmt** stmt : {&select_, &upsert_, &begin_, &commit_}) {
        sqlite3_finalize(*stmt);
        *stmt = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    inTransaction_ = false;
}

std::string SqliteSettings::moveAside() const {
    std::string base = path_ + ".corrupt-" + timestamp();
    std::string target = base;
    for (int n = 2; fs::exists(target); ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path_, target, ec);
    if (ec) return "";
    // A journal left beside a bad file belongs to it, not to the fresh store.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
    }
    return target;
}

void SqliteSettings::fallBackToMemory(const std::string& reason) {
    if (db_) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_stmt* all = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT type, value, key FROM settings", -1, &all, nullptr) == SQLITE_OK) {
            while (sqlite3_step(all) == SQLITE_ROW) {
                auto v = readRow(all, 0);
                const unsigned char* key = sqlite3_column_text(all, 2);
                if (v && key) memory_[std::string(reinterpret_cast<const char*>(key), sqlite3_column_bytes(all, 2))] = *v;
            }
        }
        sqlite3_finalize(all);
        closeDatabase();
    }
    for (auto& [key, value] : pending_) memory_[key] = value;
    pending_.clear();
    log("Settings: %s; keeping settings in memory for this run", reason.c_str());
}

std::optional<StoredValue> SqliteSettings::readRow(sqlite3_stmt* stmt, int typeColumn) const {
    const unsigned char* typeText = sqlite3_column_text(stmt, typeColumn);
    if (!typeText) return std::nullopt;
    auto type = storedTypeFromName(reinterpret_cast<const char*>(typeText));
    if (!type) return std::nullopt;
    StoredValue v;
    v.type = *type;
    int col = typeColumn + 1;
    switch (*type) {
        case StoredType::Bool: v.integer = sqlite3_column_int64(stmt, col) != 0; break;
        case StoredType::Int: v.integer = sqlite3_column_int64(stmt, col); break;
        case StoredType::Float: v.real = sqlite3_column_double(stmt, col); break;
        case StoredType::String: {
            const unsigned char* text = sqlite3_column_text(stmt, col);
            if (text) v.text.assign(reinterpret_cast<const char*>(text), sqlite3_column_bytes(stmt, col));
            break;
        }
    }
    return v;
}

std::optional<StoredValue> SqliteSettings::load(const std::string& key) {
    if (!db_) {
        auto it = memory_.find(key);
        return it == memory_.end() ? std::nullopt : std::optional<StoredValue>(it->second);
    }
    bindKey(select_, key);
    std::optional<StoredValue> v;
    int rc = sqlite3_step(select_);
    if (rc == SQLITE_ROW) v = readRow(select_, 0);
    else if (rc != SQLITE_DONE) log("Settings: reading '%s' failed: %s", key.c_str(), sqlite3_errmsg(db_));
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return v;
}

void SqliteSettings::save(const std::string& key, const StoredValue& value) {
    if (!db_) {
        memory_[key] = value;
        return;
    }
    pending_[key] = value;
    if (!inTransaction_) {
        int rc = stepOnce(begin_);
        if (rc != SQLITE_DONE) return fallBackToMemory(std::string("cannot begin a write: ") + sqlite3_errmsg(db_));
        inTransaction_ = true;
    }
    const char* type = storedTypeName(value.type);
    bindKey(upsert_, key);
    sqlite3_bind_text(upsert_, 2, type, -1, SQLITE_STATIC);
    bindValue(upsert_, 3, value);
    int rc = stepOnce(upsert_);
    if (rc != SQLITE_DONE) fallBackToMemory("writing '" + key + "' failed: " + sqlite3_errmsg(db_));
}

void SqliteSettings::commit() {
    if (!db_ || !inTransaction_) return;
    int rc = stepOnce(commit_);
    if (rc != SQLITE_DONE) return fallBackToMemory(std::string("commit failed: ") + sqlite3_errmsg(db_));
    inTransaction_ = false;
    pending_.clear();
}

}  // namespace engine
