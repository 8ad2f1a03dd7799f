// RigLoader.cpp — atlas, skeleton data, skin and animation time.
#include "RigLoader.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <sstream>

#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeletonview {

namespace {

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

std::string folderOf(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

engine::Ref<engine::Texture> pagePicture(const std::string& path) {
    std::error_code failed;
    if (!std::filesystem::is_regular_file(path, failed)) {
        const bool exists = std::filesystem::exists(path, failed);
        std::fprintf(stderr, "skeletonview: page picture %s %s; its slots are not drawn\n",
                     path.c_str(), exists ? "is not a file" : "not found");
        return engine::Texture::fromPixels(0, 0, {}, path);
    }
    try {
        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        return engine::Texture::fromEncoded(bytes, path);
    } catch (const std::exception&) {  // a read error from the file buffer
        std::fprintf(stderr,
                     "skeletonview: page picture %s cannot be read; its slots are not drawn\n",
                     path.c_str());
        return engine::Texture::fromPixels(0, 0, {}, path);
    }
}

// An atlas may list one picture as several pages: each is read (and later turned
// into a device texture) once, and the pages share it, so their slots batch too.
engine::SkeletonAtlas::PageLoader pageLoaderOnce() {
    auto loaded = std::make_shared<std::map<std::string, engine::Ref<engine::Texture>>>();
    return [loaded](const std::string& path) {
        auto found = loaded->find(path);
        if (found == loaded->end()) found = loaded->emplace(path, pagePicture(path)).first;
        return found->second;
    };
}

}  // namespace

engine::Ref<engine::SkeletonNode> loadPosedRig(const ViewOptions& options, bool withPictures,
                                               std::string& error) {
    std::string atlasText, jsonText;
    if (!readFile(options.atlas, atlasText)) {
        error = options.atlas + ": file not found";
        return nullptr;
    }
    if (!readFile(options.json, jsonText)) {
        error = options.json + ": file not found";
        return nullptr;
    }
    engine::SkeletonAtlas::PageLoader loader;
    if (withPictures) loader = pageLoaderOnce();
    auto atlas = engine::SkeletonAtlas::parse(
        atlasText, options.atlas, folderOf(options.atlas), loader,
        [](const engine::Texture& t, int& w, int& h) {
            w = t.width();
            h = t.height();
        },
        error);
    if (!atlas) return nullptr;
    engine::SkeletonJson reader(atlas, 1.0f);
    std::unique_ptr<engine::SkeletonData> data = reader.read(jsonText, options.json);
    if (!data) {
        error = reader.error();
        return nullptr;
    }
    for (const std::string& warning : reader.warnings())
        std::fprintf(stderr, "skeletonview: %s\n", warning.c_str());
    if (data->physicsConstraintCount > 0)
        std::fprintf(stderr, "skeletonview: %s: %d physics constraint(s) read but not simulated\n",
                     options.json.c_str(), data->physicsConstraintCount);
    if (!options.animation.empty() && !data->findAnimation(options.animation)) {
        error = options.json + ": no animation named '" + options.animation + "'";
        return nullptr;
    }
    for (const std::string& skin : options.skins)
        if (!data->findSkin(skin)) {
            error = options.json + ": no skin named '" + skin + "'";
            return nullptr;
        }
    engine::Ref<engine::SkeletonNode> node = engine::SkeletonNode::createWithData(std::move(data), options.json);
    if (!options.skins.empty()) node->setSkins(options.skins);
    if (!options.animation.empty()) node->setAnimation(0, options.animation, false);
    // One step of the requested length poses the animation at that time (held at
    // its end past its duration).
    node->advance(options.time);
    return node;
}

}  // namespace skeletonview
