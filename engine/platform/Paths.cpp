// Paths.cpp — asset search directories and the writable directory.
//
// Names are looked up in the asset directories in order; an absolute name that
// exists is taken as it is. The writable directory defaults to the working
// directory until a frontend sets one.
#include "engine/platform/Paths.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
struct PathsState {
    std::vector<std::string> assetDirs;
    std::set<std::string> reportedMissing;
    std::string writableDir = ".";
};
PathsState& state() {
    static PathsState s;
    return s;
}

bool isFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

std::string withoutTrailingSlash(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}
}  // namespace

Paths& Paths::instance() {
    static Paths paths;
    return paths;
}

void Paths::setAssetDirs(std::vector<std::string> dirs) {
    for (auto& d : dirs) d = withoutTrailingSlash(d);
    state().assetDirs = std::move(dirs);
    state().reportedMissing.clear();
}

bool Paths::firstMiss(const std::string& name) const {
    return state().reportedMissing.insert(name).second;
}

const std::vector<std::string>& Paths::assetDirs() const { return state().assetDirs; }

std::string Paths::resolve(const std::string& name) const {
    if (name.empty()) return {};
    fs::path asGiven(name);
    if (asGiven.is_absolute()) return isFile(asGiven) ? name : std::string();
    for (const auto& dir : state().assetDirs) {
        fs::path candidate = fs::path(dir) / asGiven;
        if (isFile(candidate)) return candidate.string();
    }
    return {};
}

void Paths::setWritableDir(const std::string& dir) {
    std::string clean = withoutTrailingSlash(dir.empty() ? std::string(".") : dir);
    std::error_code ec;
    fs::create_directories(clean, ec);
    if (ec) log("Paths: cannot create writable directory %s: %s", clean.c_str(), ec.message().c_str());
    state().writableDir = clean;
}

const std::string& Paths::writableDir() const { return state().writableDir; }

}  // namespace engine
