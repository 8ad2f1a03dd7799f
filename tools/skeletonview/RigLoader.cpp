// RigLoader.cpp — atlas, skeleton data, skin and animation time.
#include "RigLoader.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>

#include "engine/platform/AssetFiles.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeletonview {

namespace {

// Reads an atlas and a skeleton JSON and turns them into one posed node, stopping at the first
// failure with a null result and the reason in `error`. Both texts are read first, then the atlas
// is parsed, with a page loader if pictures are wanted, and the JSON is read against that atlas.
// The requested names are checked on the data before the node takes it over. Problems that still
// leave a usable rig go to stderr instead.
bool readFile(const std::string& path, std::string& text) {
    return engine::readLocalText(path, text).ok();
}

engine::Ref<engine::Texture> pagePicture(const std::string& path) {
    std::vector<uint8_t> bytes;
    // An unreadable picture does not fail the rig: a 0 by 0 texture stands in for it and the
    // reason goes to stderr.
    const engine::AssetRead read = engine::readLocalFile(path, bytes);
    if (!read.ok()) {
        std::error_code failed;
        const char* what = read.status == engine::AssetStatus::Missing       ? "not found"
                           : !std::filesystem::is_regular_file(path, failed) ? "is not a file"
                                                                             : "cannot be read";
        std::fprintf(stderr, "skeletonview: page picture %s %s; its slots are not drawn\n",
                     path.c_str(), what);
        return engine::Texture::fromPixels(0, 0, {}, path);
    }
    return engine::Texture::fromEncoded(bytes, path);
}

// An atlas may list one picture as several pages: each is read (and later turned
// into a device texture) once, and the pages share it, so their slots batch too.
engine::SkeletonAtlas::PageLoader pageLoaderOnce() {
    // The map is held by a shared pointer so that it outlives this function and copies of the
    // loader share one cache. Failed pictures are kept too, so a path listed twice is reported
    // once.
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
    // Without pictures the loader stays empty, and no page file is read here.
    engine::SkeletonAtlas::PageLoader loader;
    if (withPictures) loader = pageLoaderOnce();
    auto atlas = engine::SkeletonAtlas::parse(
        atlasText, options.atlas, engine::assetFolderOf(options.atlas), loader,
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
        std::fprintf(stderr,
                     "skeletonview: %s: %d physics constraint(s), simulated approximately\n",
                     options.json.c_str(), data->physicsConstraintCount);
    // Names are checked while `data` is still owned here; after the move below it is null.
    if (!options.animation.empty() && !data->findAnimation(options.animation)) {
        error = options.json + ": no animation named '" + options.animation + "'";
        return nullptr;
    }
    for (const std::string& skin : options.skins)
        if (!data->findSkin(skin)) {
            error = options.json + ": no skin named '" + skin + "'";
            return nullptr;
        }
    // The skins and the animation are set before the advance, so the pose it makes includes both.
    // With no animation the step is 0, because parseOptions refuses --time without --animation.
    engine::Ref<engine::SkeletonNode> node = engine::SkeletonNode::createWithData(std::move(data), options.json);
    if (!options.skins.empty()) node->setSkins(options.skins);
    if (!options.animation.empty()) node->setAnimation(0, options.animation, false);
    // One step of the requested length poses the animation at that time (held at
    // its end past its duration).
    node->advance(options.time);
    return node;
}

}  // namespace skeletonview
