// ZipArchive.cpp — libzip behind ZipArchive.h.
#include "engine/platform/ZipArchive.h"

#include <zip.h>

#include <utility>

namespace engine {

// Looks up names and reads whole entries of one zip archive through a single libzip handle, which
// is discarded together with the object that owns it. contains() and read() turn away names that
// cannot be files, then, like hasFilesUnder(), hold the mutex while they use the handle, because
// libzip keeps its error state there. read() goes from name to index, to stated size, to data, and
// accepts the bytes only if their count equals that size.
struct ZipArchive::Handle {
    zip_t* zip = nullptr;
    ~Handle() {
        if (zip) zip_discard(zip);
    }
};

namespace {

// The text belongs to the zip_error_t, so it is copied into a string before zip_error_fini
// releases it.
std::string errorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Names are compared as stored: the pack's names are plain UTF-8.
constexpr zip_flags_t kRawNames = ZIP_FL_ENC_RAW;

// Directory entries end in a slash and do not count as files; a null name, which zip_get_name
// gives on failure, does not either.
bool isFileEntry(const char* name) {
    if (!name || !*name) return false;
    const std::string text(name);
    return text.back() != '/';
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::open(const std::string& path, std::string& why) {
    int code = 0;
    zip_t* zip = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!zip) {
        why = errorText(code);
        return nullptr;
    }
    auto handle = std::make_unique<Handle>();
    handle->zip = zip;
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<ZipArchive>(new ZipArchive(path, std::move(handle)));
}

ZipArchive::ZipArchive(std::string path, std::unique_ptr<Handle> handle)
    : path_(std::move(path)), handle_(std::move(handle)) {}

// Defaulted here because unique_ptr needs the complete Handle to delete it, and the header only
// declares it.
ZipArchive::~ZipArchive() = default;

bool ZipArchive::contains(const std::string& entry) const {
    if (!isFileEntry(entry.c_str())) return false;
    std::lock_guard<std::mutex> lock(mutex_);
    return zip_name_locate(handle_->zip, entry.c_str(), kRawNames) >= 0;
}

bool ZipArchive::hasFilesUnder(const std::string& prefix) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const zip_int64_t count = zip_get_num_entries(handle_->zip, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(handle_->zip, static_cast<zip_uint64_t>(i), kRawNames);
        // A name shorter than the prefix compares unequal, so "img/" matches "img/a.png" but not
        // "im".
        if (isFileEntry(name) && std::string(name).compare(0, prefix.size(), prefix) == 0)
            return true;
    }
    return false;
}

ZipArchive::Read ZipArchive::read(const std::string& entry, size_t maxBytes,
                                  std::vector<uint8_t>& bytes, std::string& why) const {
    if (!isFileEntry(entry.c_str())) return Read::Missing;
    std::lock_guard<std::mutex> lock(mutex_);
    const zip_int64_t index = zip_name_locate(handle_->zip, entry.c_str(), kRawNames);
    if (index < 0) return Read::Missing;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(handle_->zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        why = "the archive states no size for it";
        return Read::Unreadable;
    }
    // Checked before the buffer is allocated; passing it also means the size fits the size_t cast
    // below.
    if (stat.size > maxBytes) {
        why = "it states " + std::to_string(stat.size) + " bytes, above the bound of " +
              std::to_string(maxBytes);
        return Read::TooLarge;
    }
    zip_file_t* file = zip_fopen_index(handle_->zip, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        why = zip_error_strerror(zip_get_error(handle_->zip));
        return Read::Unreadable;
    }
    // One byte more than stated: data longer than the directory says show as such,
    // and reading to the end of the data lets libzip check its checksum.
    const size_t stated = static_cast<size_t>(stat.size);
    // With 10 bytes stated the buffer holds 11: sound data give 10 and then 0 at the end, while
    // longer data fill all 11 and fail the comparison.
    bytes.resize(stated + 1);
    size_t got = 0;
    Read result = Read::Done;
    while (got < bytes.size()) {
        const zip_int64_t n = zip_fread(file, bytes.data() + got, bytes.size() - got);
        if (n < 0) {
            why = zip_error_strerror(zip_file_get_error(file));
            result = Read::Unreadable;
            break;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    zip_fclose(file);
    // Skipped after a read error, so libzip's reason in `why` is kept.
    if (result == Read::Done && got != stated) {
        why = "its data hold " + std::string(got > stated ? "more" : "fewer") + " bytes than the " +
              std::to_string(stated) + " the archive states";
        result = Read::Unreadable;
    }
    // No partial data reach the caller once reading has begun; the earlier returns leave `bytes`
    // as it was.
    if (result != Read::Done) {
        bytes.clear();
        return result;
    }
    bytes.resize(stated);
    return result;
}

}  // namespace engine
