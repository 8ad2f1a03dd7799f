// ZipArchive.h — entries of a zip archive read on demand (libzip), nothing unpacked.
//
// An app's assets live inside its package, which is a zip archive; the engine reads
// each entry when it is asked for, straight into memory. Opening checks only that the
// file is a zip archive (its central directory reads); a damaged entry shows when it
// is read: a size that differs from the one the directory states, a checksum or a
// decompression error. Every failure is a status and a reason, never an exception.
// One archive may be read from several threads: calls take a lock.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

class ZipArchive {
public:
    enum class Read { Done, Missing, TooLarge, Unreadable };

    // The archive at `path`, or null with `why` set (not found, not a zip archive,
    // truncated or damaged directory).
    static std::unique_ptr<ZipArchive> open(const std::string& path, std::string& why);
    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    const std::string& path() const { return path_; }
    bool contains(const std::string& entry) const;
    // Whether any file entry's name starts with `prefix` ("" : any file at all).
    bool hasFilesUnder(const std::string& prefix) const;
    // The whole entry into `bytes`. TooLarge when its stated size is above `maxBytes`
    // (nothing is read then); Unreadable when its data do not match the directory.
    Read read(const std::string& entry, size_t maxBytes, std::vector<uint8_t>& bytes,
              std::string& why) const;

private:
    struct Handle;
    ZipArchive(std::string path, std::unique_ptr<Handle> handle);
    std::string path_;
    std::unique_ptr<Handle> handle_;
    mutable std::mutex mutex_;
};

}  // namespace engine
