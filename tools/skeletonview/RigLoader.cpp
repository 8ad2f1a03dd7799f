// RigLoader.cpp — atlas, skeleton data, skin and animation time.
#include "RigLoader.h"

#include <cstdio>

#include "engine/platform/AssetFiles.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"

namespace skeletonview {

namespace {

bool readFile(const std::string& path, std::string& text) {
    return engine::readLocalText(path, text).ok();
}

engine::Ref<engine::Texture> pagePicture(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!engine::readLocalFile(path, bytes).ok()) {
        std::fprintf(stderr, "skeletonview: page picture %s not found; its slots are not drawn\n", path.c_str());
        return engine::Texture::fromPixels(0, 0, {}, path);
    }
    return engine::Texture::fromEncoded(bytes, path);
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
    if (withPictures) loader = pagePicture;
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
