// PngWriter.cpp — pixels to PNG/JPEG through SDL2_image.
//
// SDL2_image writes whatever layout the surface has, so the alpha channel is
// removed by converting to RGB24 first rather than by a writer option. The picture
// is encoded in memory and written by hand, so a short write is seen.
#include "engine/render/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/platform/Log.h"

namespace engine {
namespace {

std::string lowerExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = path.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext;
}

// A write-only SDL stream appending to a byte vector.
SDL_RWops* openBytesSink(std::vector<uint8_t>& bytes) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = [](SDL_RWops*) -> Sint64 { return -1; };
    rw->seek = [](SDL_RWops* self, Sint64, int) -> Sint64 {
        return static_cast<Sint64>(
            static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        auto* out = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
        const auto* from = static_cast<const uint8_t*>(data);
        out->insert(out->end(), from, from + size * count);
        return count;
    };
    rw->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return rw;
}

// The encoded picture, or nothing.
bool encodeSurface(SDL_Surface* surface, const std::string& ext, std::vector<uint8_t>& bytes) {
    SDL_RWops* sink = openBytesSink(bytes);
    if (!sink) return false;
    if (ext == "png") return IMG_SavePNG_RW(surface, sink, 1) == 0 && !bytes.empty();
    return IMG_SaveJPG_RW(surface, sink, 1, 90) == 0 && !bytes.empty();
}

// Every byte to `path`, flushed to the disk; the reason when not.
std::string writeWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return std::strerror(errno);
    size_t done = 0;
    std::string reason;
    while (done < bytes.size() && reason.empty()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n > 0)
            done += static_cast<size_t>(n);
        else if (n < 0 && errno != EINTR)
            reason = std::strerror(errno);
        else if (n == 0)
            reason = "nothing written";
    }
    if (reason.empty() && ::fsync(fd) != 0) reason = std::strerror(errno);
    if (::close(fd) != 0 && reason.empty()) reason = std::strerror(errno);
    struct stat st {};
    if (reason.empty() &&
        (::stat(path.c_str(), &st) != 0 || static_cast<size_t>(st.st_size) != bytes.size()))
        reason = "the file is not as long as the picture";
    return reason;
}

// A picture is only ever found complete under its name: it is written in full under
// a temporary one, checked, then renamed over it. A full disk leaves the previous
// picture (or none) and says so.
bool saveSurface(SDL_Surface* surface, const std::string& path, const std::string& ext) {
    std::vector<uint8_t> bytes;
    if (!encodeSurface(surface, ext, bytes)) {
        log("PngWriter: cannot save \"%s\": %s", path.c_str(), IMG_GetError());
        return false;
    }
    const std::string partial = path + ".partial";
    std::string reason = writeWhole(partial, bytes);
    if (reason.empty() && std::rename(partial.c_str(), path.c_str()) != 0)
        reason = std::strerror(errno);
    if (reason.empty()) return true;
    ::unlink(partial.c_str());
    log("PngWriter: cannot save \"%s\": %s", path.c_str(), reason.c_str());
    return false;
}

}  // namespace

bool PngWriter::write(const std::string& path, int width, int height,
                      const std::vector<uint8_t>& rgba, bool withAlpha) {
    const std::string ext = lowerExtension(path);
    if (ext != "png" && ext != "jpg" && ext != "jpeg") {
        log("PngWriter: cannot save \"%s\": unknown picture format \"%s\"", path.c_str(),
            ext.c_str());
        return false;
    }
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        log("PngWriter: cannot save \"%s\": no pixels (%d x %d)", path.c_str(), width, height);
        return false;
    }
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba.data()), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!source) {
        log("PngWriter: cannot save \"%s\": %s", path.c_str(), SDL_GetError());
        return false;
    }
    const bool keepAlpha = withAlpha && ext == "png";
    SDL_Surface* output =
        keepAlpha ? source : SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGB24, 0);
    if (!output) log("PngWriter: cannot save \"%s\": %s", path.c_str(), SDL_GetError());
    const bool saved = output && saveSurface(output, path, ext);
    if (output && output != source) SDL_FreeSurface(output);
    SDL_FreeSurface(source);
    return saved;
}

}  // namespace engine
