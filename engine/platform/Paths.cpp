// Paths.cpp — asset search directories and the writable directory.
//
// Names are looked up in the asset directories in order, or in the zip archive that
// took their place (AssetFiles.cpp reads it); an absolute name that exists is taken
// as it is either way. The writable directory defaults to the working directory
// until a frontend sets one.
#include "engine/platform/Paths.h"

#include <filesystem>
#include <mutex>
#include <set>
#include <system_error>

#include "engine/platform/Log.h"
#include "engine/platform/ZipArchive.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct PathsState {
    // A reader on another thread (a sound decoded off the main thread) keeps the
    // source it took; the mutex guards the pointer and reportedMissing.
    std::mutex mutex;
    std::shared_ptr<const AssetSource> source = std::make_shared<AssetSource>();
    std::set<std::string> reportedMissing;
    std::string writableDir = ".";
};

PathsState& state() {
    static PathsState s;
    return s;
}

std::shared_ptr<const AssetSource> currentSource() {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().source;
}

void replaceSource(AssetSource source) {
    auto next = std::make_shared<const AssetSource>(std::move(source));
    std::lock_guard<std::mutex> lock(state().mutex);
    state().source = std::move(next);
    state().reportedMissing.clear();
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string withoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

// Entry names never start with a slash; a folder prefix ends with one.
std::string archiveFolder(std::string prefix) {
    while (!prefix.empty() && prefix.front() == '/') prefix.erase(0, 1);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    return prefix;
}
}  // namespace

Paths& Paths::instance() {
    static Paths paths;
    return paths;
}

void Paths::setAssetDirs(std::vector<std::string> dirs) {
    for (auto& d : dirs) d = withoutTrailingSlash(d);
    replaceSource(AssetSource{std::move(dirs), nullptr, {}});
}

bool Paths::setAssetArchive(const std::string& archivePath, const std::string& prefix) {
    std::string why;
    std::shared_ptr<const ZipArchive> archive = ZipArchive::open(archivePath, why);
    if (!archive) {
        log("Paths: cannot read the asset archive %s: %s; assets unchanged", archivePath.c_str(),
            why.c_str());
        return false;
    }
    const std::string folder = archiveFolder(prefix);
    if (!archive->hasFilesUnder(folder)) {
        log("Paths: the asset archive %s holds no file under '%s'; assets unchanged",
            archivePath.c_str(), folder.c_str());
        return false;
    }
    useAssetArchive(std::move(archive), folder);
    return true;
}

void Paths::useAssetArchive(std::shared_ptr<const ZipArchive> archive, const std::string& prefix) {
    replaceSource(AssetSource{{}, std::move(archive), archiveFolder(prefix)});
}

std::shared_ptr<const ZipArchive> Paths::assetArchive(std::string* prefix) const {
    const std::shared_ptr<const AssetSource> source = currentSource();
    if (prefix) *prefix = source->prefix;
    return source->archive;
}

bool Paths::firstMiss(const std::string& name) const {
    std::lock_guard<std::mutex> lock(state().mutex);
    return state().reportedMissing.insert(name).second;
}

std::vector<std::string> Paths::assetDirs() const { return currentSource()->dirs; }

std::shared_ptr<const AssetSource> Paths::assetSource() const { return currentSource(); }

std::string AssetSource::resolve(const std::string& name) const {
    if (name.empty()) return {};
    fs::path asGiven(name);
    if (asGiven.is_absolute()) return isFile(asGiven) ? name : std::string();
    if (archive) return {};
    for (const auto& dir : dirs) {
        fs::path candidate = fs::path(dir) / asGiven;
        if (isFile(candidate)) return candidate.string();
    }
    return {};
}

std::string Paths::resolve(const std::string& name) const { return currentSource()->resolve(name); }

void Paths::setWritableDir(const std::string& dir) {
    std::string clean = withoutTrailingSlash(dir.empty() ? std::string(".") : dir);
    std::error_code ec;
    fs::create_directories(clean, ec);
    if (ec) log("Paths: cannot create writable directory %s: %s", clean.c_str(), ec.message().c_str());
    state().writableDir = clean;
}

const std::string& Paths::writableDir() const { return state().writableDir; }

}  // namespace engine
