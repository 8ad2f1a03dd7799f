// StoreCheck.cpp — see StoreCheck.h.
#include "tools/tracecheck/StoreCheck.h"

#include <filesystem>
#include <optional>

#include <sqlite3.h>

namespace pellowin::tracecheck {

namespace {

namespace fs = std::filesystem;

// Checks a settings database against the rules of its table and, if given, a list of skeleton
// loads. A missing file ends the check early as absent, and a file that will not open or has no
// settings table ends it as a failure. Other findings are collected, so one run can report
// several. The reader wraps the SQLite connection, and the helpers compare a row's type and text
// with what is expected.
struct Row {
    std::string type;
    std::string text;     // the value as SQLite prints it
};

// Owns the connection from construction to destruction, so pass it by reference: a copy would
// close the same handle twice. Check error() before running a query.
class StoreReader {
public:
    explicit StoreReader(const std::string& path) {
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            // SQLite normally hands back a handle even when opening fails, and the message is read
            // from it. A null handle means it could not be allocated.
            error_ = db_ ? sqlite3_errmsg(db_) : "out of memory";
        }
    }
    ~StoreReader() { sqlite3_close(db_); }
    const std::string& error() const { return error_; }

    // Every row of the statement's first column, as text.
    std::vector<std::string> column(const char* sql) {
        std::vector<std::string> out;
        sqlite3_stmt* stmt = nullptr;
        // A statement that cannot be prepared, for example because its table is missing, gives an
        // empty list with the error set.
        if (sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr) != SQLITE_OK) {
            error_ = sqlite3_errmsg(db_);
            return out;
        }
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            out.emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
        sqlite3_finalize(stmt);
        return out;
    }

    // Gives nothing both when the key is absent and when the statement cannot be prepared.
    std::optional<Row> row(const std::string& key) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, "SELECT type, value FROM settings WHERE key = ?1", -1, &stmt, nullptr) != SQLITE_OK)
            return std::nullopt;
        sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        std::optional<Row> found;
        if (sqlite3_step(stmt) == SQLITE_ROW) {
            auto text = [&](int c) {
                const unsigned char* t = sqlite3_column_text(stmt, c);
                return std::string(t ? reinterpret_cast<const char*>(t) : "");
            };
            // The texts are copied into the Row before finalize, which ends the life of SQLite's
            // own pointers.
            found = Row{text(0), text(1)};
        }
        sqlite3_finalize(stmt);
        return found;
    }

private:
    sqlite3* db_ = nullptr;
    std::string error_;
};

void expectRow(StoreReader& store, StoreReport& report, const std::string& key, const std::string& type,
               const std::string& value) {
    const std::optional<Row> row = store.row(key);
    if (!row) {
        report.failures.push_back("store: no \"" + key + "\" (expected " + type + " " + value + ")");
        return;
    }
    // Values are compared as text, so an expected true is written "1" with the type "bool".
    if (row->type != type || row->text != value)
        report.failures.push_back("store: \"" + key + "\" is " + row->type + " " + row->text + ", expected " +
                                  type + " " + value);
}

void checkLoadRecord(StoreReader& store, StoreReport& report, const std::vector<std::string>& loads) {
    // For the loads {"a", "b"}, k is 2: SpineIndex must be 3, SpineResetData 1002, key "1000"
    // holds "a" and "1001" holds "b", and both flags are set.
    const long long k = static_cast<long long>(loads.size());
    expectRow(store, report, "SpineIndex", "int", std::to_string(1 + k));
    expectRow(store, report, "SpineResetData", "int", std::to_string(1000 + k));
    for (long long j = 0; j < k; ++j) {
        expectRow(store, report, std::to_string(1000 + j), "string", loads[static_cast<size_t>(j)]);
        expectRow(store, report, "SpineDataFlag_" + loads[static_cast<size_t>(j)], "bool", "1");
    }
}

long long sizeOf(const fs::path& path) {
    std::error_code ec;
    const auto n = fs::file_size(path, ec);
    // A file that cannot be measured counts as 0, so a store without a WAL needs no special case.
    return ec ? 0 : static_cast<long long>(n);
}

}  // namespace

StoreReport checkStore(const std::string& dataDir, const std::optional<std::vector<std::string>>& skeletonLoads) {
    StoreReport report;
    const fs::path path = fs::path(dataDir) / "settings.db";
    std::error_code ec;
    if (!fs::exists(path, ec)) {
        // No failure is added, so ok() stays true and the caller must look at `absent` to demand a
        // file.
        report.absent = true;
        return report;
    }
    report.fileBytes = sizeOf(path) + sizeOf(path.string() + "-wal");
    StoreReader store(path.string());
    if (!store.error().empty()) {
        report.failures.push_back("store: cannot open " + path.string() + ": " + store.error());
        return report;
    }
    const std::vector<std::string> integrity = store.column("PRAGMA integrity_check");
    // A sound database answers with the single row "ok"; otherwise the first row describes a
    // problem.
    if (integrity != std::vector<std::string>{"ok"})
        report.failures.push_back("store: integrity check says " +
                                  (integrity.empty() ? store.error() : integrity.front()));
    const std::vector<std::string> rows = store.column("SELECT count(*) FROM settings");
    // A count gives exactly one row, so any other size means the query did not run.
    if (rows.size() != 1) {
        report.failures.push_back("store: no settings table (" + store.error() + ")");
        return report;
    }
    report.rows = std::stoll(rows.front());
    // The limit keeps a badly damaged table from flooding the report.
    const std::vector<std::string> badTypes =
        store.column("SELECT key FROM settings WHERE type NOT IN ('bool','int','float','string') LIMIT 3");
    for (const std::string& key : badTypes) report.failures.push_back("store: \"" + key + "\" has an unknown type");
    // Without a list of loads the load record is not checked; an empty list still expects
    // SpineIndex 1 and SpineResetData 1000.
    if (skeletonLoads) checkLoadRecord(store, report, *skeletonLoads);
    return report;
}

}  // namespace pellowin::tracecheck
