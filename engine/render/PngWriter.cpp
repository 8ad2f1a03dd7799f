// PngWriter.cpp — pixels to PNG/JPEG through SDL2_image.
//
// SDL2_image writes whatever layout the surface has, so the alpha channel is
// removed by converting to RGB24 first rather than by a writer option.
#include "engine/render/PngWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>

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

bool saveSurface(SDL_Surface* surface, const std::string& path, const std::string& ext) {
    if (ext == "png") return IMG_SavePNG(surface, path.c_str()) == 0;
    return IMG_SaveJPG(surface, path.c_str(), 90) == 0;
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
    bool saved = output && saveSurface(output, path, ext);
    if (!saved) log("PngWriter: cannot save \"%s\": %s", path.c_str(), IMG_GetError());
    if (output && output != source) SDL_FreeSurface(output);
    SDL_FreeSurface(source);
    return saved;
}

}  // namespace engine
