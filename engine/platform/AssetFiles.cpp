// AssetFiles.cpp — asset reads from the folders or the archive that Paths holds.
#include "engine/platform/AssetFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/ZipArchive.h"

namespace engine {
namespace {

// Reads assets by name, from the archive when Paths holds one and otherwise from a file that the
// source resolves. A name is first normalised as text, which refuses relative names that climb
// above the pack root, and only the normal form is looked up. Absolute names skip the archive.
// Failures come back as an AssetRead with a status, a place and a reason; the text variants wrap
// the byte readers.
AssetRead failed(AssetStatus status, std::string where, std::string why) {
    AssetRead r;
    r.status = status;
    r.where = std::move(where);
    r.why = std::move(why);
    return r;
}

bool isAbsolute(const std::string& name) { return !name.empty() && name.front() == '/'; }

// The name as the pack knows it, or false after the one log line that refuses it.
bool packName(const std::string& name, std::string& normal) {
    if (normalAssetName(name, normal)) return true;
    if (Paths::instance().firstMiss(name))
        log("Assets: \"%s\" leads out of the asset pack; not read", name.c_str());
    return false;
}

// The place is written as archive path, colon, entry, so log lines tell an archive entry from a
// plain file.
AssetRead readFromArchive(const ZipArchive& archive, const std::string& entry, size_t maxBytes,
                          std::vector<uint8_t>& bytes) {
    std::string why;
    AssetRead r;
    r.where = archive.path() + ":" + entry;
    switch (archive.read(entry, maxBytes, bytes, why)) {
        case ZipArchive::Read::Done: r.status = AssetStatus::Read; break;
        case ZipArchive::Read::Missing: r.status = AssetStatus::Missing; break;
        case ZipArchive::Read::TooLarge: r.status = AssetStatus::TooLarge; break;
        case ZipArchive::Read::Unreadable: r.status = AssetStatus::Unreadable; break;
    }
    r.why = why;
    return r;
}

// A code of 0 gives the text for EIO, since a read that returns 0 sets no errno.
std::string ioError(int code) { return std::strerror(code ? code : EIO); }

}  // namespace

// Works on the text alone, with steps as a stack: "a/./b//../c.png" pushes a and b, pops b, pushes
// c.png and gives "a/c.png". An empty name succeeds with an empty result, so callers test for it
// themselves. On false, normal is left unchanged.
bool normalAssetName(const std::string& name, std::string& normal) {
    std::vector<std::string> steps;
    size_t start = 0;
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        const std::string step = name.substr(start, slash - start);
        start = slash + 1;
        if (step.empty() || step == ".") continue;
        if (step != "..") {
            steps.push_back(step);
            continue;
        }
        if (steps.empty()) {
            // Nothing is left to climb out of: "../x" is refused, while "/../x" becomes "/x".
            if (!isAbsolute(name)) return false;
            continue;  // "/.." is "/"
        }
        steps.pop_back();
    }
    normal = isAbsolute(name) ? "/" : "";
    for (size_t i = 0; i < steps.size(); ++i) normal += (i ? "/" : "") + steps[i];
    return true;
}

// "fx/fire.plist" gives "fx", "fire.plist" gives an empty string and "/fire.plist" gives "/".
std::string assetFolderOf(const std::string& name) {
    const size_t slash = name.find_last_of('/');
    if (slash == std::string::npos) return {};
    return slash == 0 ? std::string("/") : name.substr(0, slash);
}

// Resolves a name found inside a file against that file's folder: "../img/dot.png" in
// "fx/fire.plist" becomes "img/dot.png". Absolute names, and names that climb above the root, give
// an empty string.
std::string assetBeside(const std::string& file, const std::string& name) {
    if (name.empty()) return {};
    const std::string folder = assetFolderOf(file);
    std::string joined = folder.empty() ? name : folder == "/" ? "/" + name : folder + "/" + name;
    std::string normal;
    if (isAbsolute(name) || !normalAssetName(joined, normal)) {
        // File and name together form the key, so the same bad name in another file counts as a
        // separate miss.
        if (Paths::instance().firstMiss(file + "\n" + name))
            log("Assets: \"%s\" names \"%s\", which leads out of the asset pack; not read",
                file.c_str(), name.c_str());
        return {};
    }
    return normal;
}

AssetRead readLocalFile(const std::string& path, std::vector<uint8_t>& bytes, size_t maxBytes) {
    bytes.clear();
    // Not blocking at open: a FIFO or a device given as a file must not hang the game.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int code = errno;
        return failed(code == ENOENT ? AssetStatus::Missing : AssetStatus::Unreadable, path,
                      ioError(code));
    }
    struct stat info {};
    // A FIFO or device can pass the open above, so the type is checked here before any read.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = errno;
        ::close(fd);
        return failed(AssetStatus::Unreadable, path,
                      code ? ioError(code) : std::string("not a regular file"));
    }
    // Checked before the resize, so an oversized file costs no allocation; a file of exactly
    // maxBytes is still read.
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) {
        ::close(fd);
        return failed(AssetStatus::TooLarge, path,
                      "it holds " + std::to_string(info.st_size) + " bytes, above the bound of " +
                          std::to_string(maxBytes));
    }
    bytes.resize(static_cast<size_t>(info.st_size));
    size_t got = 0;
    // read may deliver less than asked, so it repeats until the size from fstat is reached. A
    // signal only causes a retry; end of file or an error ends the loop.
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += static_cast<size_t>(n);
    }
    // Saved before close, which may change errno.
    const int code = errno;
    ::close(fd);
    if (got != bytes.size()) {
        // Callers get the whole file or no bytes, never a part of it.
        bytes.clear();
        return failed(AssetStatus::Unreadable, path, ioError(code));
    }
    AssetRead r;
    r.status = AssetStatus::Read;
    r.where = path;
    return r;
}

// A failed read leaves text empty, as an empty file does, so only the status tells them apart.
AssetRead readLocalText(const std::string& path, std::string& text, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    AssetRead r = readLocalFile(path, bytes, maxBytes);
    text.assign(bytes.begin(), bytes.end());
    return r;
}

AssetRead readAsset(const std::string& name, std::vector<uint8_t>& bytes, size_t maxBytes) {
    bytes.clear();
    std::string normal;
    // Tested before packName, which would accept an empty name.
    if (name.empty()) return failed(AssetStatus::Missing, name, {});
    if (!packName(name, normal)) return failed(AssetStatus::Refused, name, "outside the pack");
    // The shared pointer held here keeps the source and its archive alive until the read is done.
    const std::shared_ptr<const AssetSource> source = Paths::instance().assetSource();
    if (source->archive && !isAbsolute(normal))
        return readFromArchive(*source->archive, source->prefix + normal, maxBytes, bytes);
    const std::string path = source->resolve(normal);
    if (path.empty()) return failed(AssetStatus::Missing, name, {});
    return readLocalFile(path, bytes, maxBytes);
}

AssetRead readAssetText(const std::string& name, std::string& text, size_t maxBytes) {
    std::vector<uint8_t> bytes;
    AssetRead r = readAsset(name, bytes, maxBytes);
    text.assign(bytes.begin(), bytes.end());
    return r;
}

// Follows the same route as readAsset but reads and logs nothing; a name that readAsset would
// refuse simply counts as absent.
bool assetExists(const std::string& name) {
    std::string normal;
    if (name.empty() || !normalAssetName(name, normal)) return false;
    const std::shared_ptr<const AssetSource> source = Paths::instance().assetSource();
    if (source->archive && !isAbsolute(normal))
        return source->archive->contains(source->prefix + normal);
    return !source->resolve(normal).empty();
}

}  // namespace engine
