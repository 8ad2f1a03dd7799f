// PackChecker.cpp — one check per asset kind (see PackChecker.h).
#include "tools/assetcheck/PackChecker.h"

#include <fstream>

#include "engine/particles/ParticlePlistReader.h"
#include "engine/particles/EmbeddedImage.h"
#include "engine/platform/Paths.h"
#include "engine/render/BitmapFont.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonNode.h"

namespace tools {

PackChecker::PackChecker(std::string dir) : dir_(std::move(dir)) {
    engine::Paths::instance().setAssetDirs({dir_});
}

std::vector<Finding> PackChecker::check(const AssetList& list) const {
    std::vector<Finding> out;
    for (const auto& e : list.entries()) {
        if (e.kind == "picture") checkPicture(e, out);
        else if (e.kind == "sound") checkSound(e, out);
        else if (e.kind == "skeleton") checkSkeleton(e, out);
        else if (e.kind == "particle") checkParticle(e, out);
        else if (e.kind == "font") checkFont(e, out);
        else out.push_back({true, e.name, "unknown kind \"" + e.kind + "\" in the asset list"});
    }
    return out;
}

bool PackChecker::present(const std::string& name, std::vector<Finding>& out) const {
    if (!engine::Paths::instance().resolve(name).empty()) return true;
    out.push_back({true, name, "missing"});
    return false;
}

void PackChecker::checkPicture(const AssetEntry& e, std::vector<Finding>& out) const {
    if (!present(e.name, out)) return;
    const auto texture = engine::Texture::fromAsset(e.name);
    if (texture->empty()) {
        out.push_back({true, e.name, "unreadable picture"});
        return;
    }
    if (e.size && (texture->width() != e.size->first || texture->height() != e.size->second))
        out.push_back({false, e.name, "is " + std::to_string(texture->width()) + "x" +
                                          std::to_string(texture->height()) + ", drawn as " +
                                          std::to_string(e.size->first) + "x" +
                                          std::to_string(e.size->second)});
}

void PackChecker::checkSound(const AssetEntry& e, std::vector<Finding>& out) const {
    if (!present(e.name, out)) return;
    std::ifstream in(engine::Paths::instance().resolve(e.name), std::ios::binary);
    unsigned char head[3] = {0, 0, 0};
    in.read(reinterpret_cast<char*>(head), 3);
    const bool id3 = head[0] == 'I' && head[1] == 'D' && head[2] == '3';
    const bool frame = head[0] == 0xFF && (head[1] & 0xE0) == 0xE0;
    if (in.gcount() < 3 || !(id3 || frame)) out.push_back({true, e.name, "unreadable: not an mp3 file"});
}

void PackChecker::checkSkeleton(const AssetEntry& e, std::vector<Finding>& out) const {
    const std::string atlasFile = e.name + ".atlas", jsonFile = e.name + ".json";
    const bool haveAtlas = present(atlasFile, out), haveJson = present(jsonFile, out);
    if (!haveAtlas || !haveJson) return;
    const auto atlas = engine::loadSkeletonAtlas(atlasFile);
    if (!atlas) {
        out.push_back({true, atlasFile, "unreadable atlas"});
        return;
    }
    for (const auto& page : atlas->pages())
        if (!page.texture || page.texture->empty())
            out.push_back({true, atlasFile, "page picture \"" + page.name + "\" missing or unreadable"});
    auto result = engine::readSkeletonData(jsonFile, atlas, 1.0f);
    if (!result.data) {
        out.push_back({true, jsonFile, "unreadable skeleton: " + result.error});
        return;
    }
    for (const auto& name : e.animations)
        if (!result.data->findAnimation(name))
            out.push_back({true, jsonFile, "lacks animation \"" + name + "\""});
}

void PackChecker::checkParticle(const AssetEntry& e, std::vector<Finding>& out) const {
    if (!present(e.name, out)) return;
    engine::ParticleConfig config;
    if (!engine::ParticlePlistReader::load(e.name, config)) {
        out.push_back({true, e.name, "unreadable particle plist"});
        return;
    }
    // The emitter itself falls back to a plain dot, so its texture is checked here.
    const bool fromFile = !config.textureFileName.empty() &&
                          !engine::Paths::instance().resolve(config.textureFileName).empty() &&
                          !engine::Texture::fromAsset(config.textureFileName)->empty();
    std::vector<uint8_t> image;
    std::string error;
    const bool embedded = !fromFile && !config.textureImageData.empty() &&
                          engine::EmbeddedImage::decode(config.textureImageData, image, error) &&
                          !engine::Texture::fromEncoded(image, e.name)->empty();
    if (!fromFile && !embedded)
        out.push_back({true, e.name, "particle texture \"" + config.textureFileName + "\" missing or unreadable"});
}

void PackChecker::checkFont(const AssetEntry& e, std::vector<Finding>& out) const {
    if (!present(e.name, out)) return;
    const auto font = engine::BitmapFont::load(e.name);
    if (!font) {
        out.push_back({true, e.name, "unreadable bitmap font"});
        return;
    }
    const auto layout = font->layout("Aa for Zz");
    bool drawable = !layout.quads.empty();
    for (const auto& q : layout.quads) drawable = drawable && q.page && !q.page->empty();
    if (!drawable) out.push_back({true, e.name, "font page picture missing or unreadable"});
}

}  // namespace tools
