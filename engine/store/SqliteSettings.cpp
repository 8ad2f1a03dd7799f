// SqliteSettings.cpp — SQLite backend of the settings store (see the header for the
// schema, the durability rule and what happens to files that are damaged or that
// cannot take writes).
#include "engine/store/SqliteSettings.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using Access = SqliteFile::Access;
using Verdict = SqliteFile::Verdict;

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

}  // namespace

SqliteSettings::SqliteSettings(const std::string& directory) : SqliteSettings(directory, Options{}) {}

SqliteSettings::SqliteSettings(const std::string& directory, Options options)
    : path_((fs::path(directory) / options.fileName).string()), options_(std::move(options)) {
    std::error_code ec;
    fs::create_directories(fs::path(path_).parent_path(), ec);
    std::string reason;
    if (openForWriting(reason)) return;
    openForReading();
    startWaiting(reason);
}

// The last chance for what waits: a lock is waited on longer than in play, and what
// still cannot reach the file is named in the log as lost.
SqliteSettings::~SqliteSettings() {
    if (pending_.empty()) return;
    if (file_) file_->setBusyWait(options_.exitWaitMs);
    exiting_ = true;
    commit();
    if (!pending_.empty())
        log("Settings: %zu writes could not reach %s before exit; they are lost", pending_.size(),
            path_.c_str());
}

bool SqliteSettings::isWritable() const { return !waiting_ && file_ && file_->isWritable(); }

bool SqliteSettings::openForWriting(std::string& reason) {
    std::error_code ec;
    bool existed = fs::exists(path_, ec);
    auto candidate = std::make_unique<SqliteFile>();
    // Opening may meet the host's lock too (the schema, the journal mode).
    candidate->setBusyWait(exiting_ ? options_.exitWaitMs : options_.busyWaitMs);
    if (options_.busyHook) candidate->setBusyHook(options_.busyHook);
    SqliteFile::Outcome out = candidate->open(path_, Access::ReadWrite, !checked_, options_.maxPages);
    if (out.verdict == Verdict::Corrupt && existed) {
        file_.reset();   // a reader must not hold the damaged file while it moves
        std::string aside = moveAside();
        if (aside.empty()) {
            reason =
                "it cannot serve as the store (" + out.reason + ") and could not be moved aside";
            return false;
        }
        log("Settings: %s cannot serve as the store (%s); moved aside to %s, starting with an "
            "empty store",
            path_.c_str(), out.reason.c_str(), aside.c_str());
        out = candidate->open(path_, Access::ReadWrite, false, options_.maxPages);
    }
    if (!out.ok()) {
        reason = out.reason;
        return false;
    }
    checked_ = true;
    file_ = std::move(candidate);
    noteFileIdentity();
    return true;
}

void SqliteSettings::noteFileIdentity() {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return;
    fileDevice_ = st.st_dev;
    fileInode_ = st.st_ino;
}

bool SqliteSettings::fileWasMoved() const {
    struct stat st {};
    if (::stat(path_.c_str(), &st) != 0) return errno == ENOENT;
    return st.st_dev != fileDevice_ || st.st_ino != fileInode_;
}

void SqliteSettings::followMovedFile() {
    std::error_code ec;
    const bool replaced = fs::exists(path_, ec);
    if (replaced) {
        file_->releaseJournal();
        file_.reset();
        checked_ = false;
        log("Settings: %s was replaced while the game ran; the %zu writes waiting go into the new "
            "file",
            path_.c_str(), pending_.size());
        return;
    }
    // The connection still reaches the old file: what it holds and what waits go
    // into a copy, which takes the old file's place.
    SqliteFile::Outcome out = file_->writeAll(pending_);
    const std::string copy = path_ + ".rebuild";
    fs::create_directories(fs::path(path_).parent_path(), ec);  // the host may have removed it all
    fs::remove(copy, ec);
    if (out.ok()) out = file_->copyTo(copy);
    file_->releaseJournal();
    file_.reset();
    if (out.ok()) fs::rename(copy, path_, ec);
    if (!out.ok() || ec) {
        fs::remove(copy, ec);
        log("Settings: %s was deleted or moved away while the game ran, and no new one could be "
            "written (%s); "
            "keeping writes in memory",
            path_.c_str(), out.ok() ? ec.message().c_str() : out.reason.c_str());
        return;
    }
    log("Settings: %s was deleted or moved away while the game ran; a new one holds everything the "
        "game had",
        path_.c_str());
    pending_.clear();
    ++commits_;
    checked_ = false;
    std::string reason;
    if (!openForWriting(reason)) {
        openForReading();
        startWaiting(reason);
    }
}

void SqliteSettings::openForReading() {
    file_.reset();
    for (Access access : {Access::ReadOnly, Access::Snapshot}) {
        auto reader = std::make_unique<SqliteFile>();
        SqliteFile::Outcome out = reader->open(path_, access, !checked_);
        if (out.ok()) {
            checked_ = true;
            file_ = std::move(reader);
            return;
        }
        if (out.verdict == Verdict::Corrupt) return;   // nothing in it can be trusted
    }
}

std::string SqliteSettings::moveAside() const {
    std::string base = path_ + ".corrupt-" + timestamp();
    std::string target = base;
    std::error_code ec;
    for (int n = 2; fs::exists(target, ec); ++n) target = base + "-" + std::to_string(n);
    fs::rename(path_, target, ec);
    if (ec) return "";
    // A journal left beside a bad file belongs to it, not to the fresh store.
    for (const char* suffix : {"-wal", "-shm"}) {
        if (fs::exists(path_ + suffix, ec)) fs::rename(path_ + suffix, target + suffix, ec);
    }
    return target;
}

void SqliteSettings::startWaiting(const std::string& reason) {
    if (waiting_) return;
    waiting_ = true;
    std::error_code ec;
    const char* reading = readsTheFile()             ? "its settings are read"
                          : fs::exists(path_, ec) ? "its settings cannot be read either"
                                                    : "there is no file to read yet";
    log("Settings: cannot write %s (%s); %s; keeping writes in memory and trying the file again at each flush",
        path_.c_str(), reason.c_str(), reading);
}

std::optional<StoredValue> SqliteSettings::load(const std::string& key) {
    size_t size = 0;
    return loadWithin(key, std::numeric_limits<size_t>::max(), size);
}

std::optional<StoredValue> SqliteSettings::loadWithin(const std::string& key, size_t maxTextBytes,
                                                      size_t& textSize) {
    auto it = pending_.find(key);
    if (it != pending_.end()) {
        textSize = it->second.text.size();
        if (textSize <= maxTextBytes) return it->second;
        return StoredValue{it->second.type, it->second.integer, it->second.real, {}};
    }
    textSize = 0;
    return readsTheFile() ? file_->read(key, maxTextBytes, textSize) : std::nullopt;
}

void SqliteSettings::save(const std::string& key, const StoredValue& value) { pending_[key] = value; }

void SqliteSettings::commit() {
    if (pending_.empty()) return;
    if (file_ && file_->isWritable() && fileWasMoved()) followMovedFile();
    if (pending_.empty()) return;
    commitPending();
}

void SqliteSettings::commitPending() {
    std::string reason;
    if (!(file_ && file_->isWritable()) && !openForWriting(reason)) {
        if (!readsTheFile()) openForReading();
        return startWaiting(reason);
    }
    // While writes already wait, a flush tries once without waiting: a scene build's
    // many flushes must not each wait out a lock the host keeps.
    file_->setBusyWait(exiting_ ? options_.exitWaitMs : waiting_ ? 0 : options_.busyWaitMs);
    SqliteFile::Outcome out = file_->writeAll(pending_);
    if (!out.ok()) {
        // A file found damaged now is reopened at the next flush, which moves it aside.
        if (out.verdict == Verdict::Corrupt) {
            file_.reset();
            checked_ = false;
        }
        return startWaiting(out.reason);
    }
    ++commits_;
    if (waiting_) {
        log("Settings: %s takes writes again; the %zu kept in memory are written", path_.c_str(),
            pending_.size());
        waiting_ = false;
    }
    pending_.clear();
}

}  // namespace engine
