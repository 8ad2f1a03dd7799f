// SkeletonLoad.cpp — the engine's two load steps: atlas and skeleton data by asset name.
//
// Files are read through engine/platform/AssetFiles.h and page pictures come from the
// texture cache. Failures are logged here with the reader's text; the caller decides
// what else to report.
#include "engine/platform/AssetFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDataCache.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"

namespace engine {

namespace {

// Why a skeleton file gave no text, for the caller's log line ("" when it did).
std::string readSkeletonFile(const std::string& name, std::string& text, AssetStatus& status) {
    const AssetRead read = readAssetText(name, text);
    status = read.status;
    switch (read.status) {
        case AssetStatus::Read: return {};
        case AssetStatus::Missing: return "file not found";
        case AssetStatus::Refused: return "the name leads out of the asset pack";
        default: return "cannot be read (" + read.where + "): " + read.why;
    }
}

// A page as the atlas names it, resolved beside the atlas inside the pack; an empty
// picture when the name leads out of it (logged).
Ref<Texture> atlasPage(const std::string& atlasFile, const std::string& pagePath) {
    const std::string folder = assetFolderOf(atlasFile) + "/";
    const bool inFolder = folder.size() > 1 && pagePath.compare(0, folder.size(), folder) == 0;
    const std::string named = inFolder ? pagePath.substr(folder.size()) : pagePath;
    const std::string page = assetBeside(atlasFile, named);
    if (page.empty()) return Texture::fromPixels(0, 0, {}, pagePath);
    return TextureCache::instance().add(page);
}

}  // namespace

std::shared_ptr<SkeletonAtlas> loadSkeletonAtlas(const std::string& atlasFile) {
    std::string text;
    AssetStatus status = AssetStatus::Missing;
    const std::string why = readSkeletonFile(atlasFile, text, status);
    if (status == AssetStatus::Missing) {
        if (Paths::instance().firstMiss(atlasFile))
            log("Skeleton: atlas '%s' not found", atlasFile.c_str());
        return nullptr;
    }
    if (status != AssetStatus::Read) {
        if (status != AssetStatus::Refused)
            log("Skeleton: atlas '%s' %s", atlasFile.c_str(), why.c_str());
        return nullptr;
    }
    std::string error;
    auto atlas = SkeletonAtlas::parse(
        text, atlasFile, assetFolderOf(atlasFile),
        [&atlasFile](const std::string& page) { return atlasPage(atlasFile, page); },
        [](const Texture& t, int& w, int& h) {
            w = t.width();
            h = t.height();
        },
        error);
    if (!atlas) log("Skeleton: %s", error.c_str());
    return atlas;
}

namespace {

// Reads a parsed document at `scale` into shared data, kept for the next node that
// shows the same file at the same scale (and the document for another scale).
void readParsed(const SkeletonDocument& document, const std::string& jsonFile,
                std::shared_ptr<SkeletonAtlas> atlas, float scale,
                const std::shared_ptr<const AssetSource>& source, SkeletonReadResult& result) {
    const std::string atlasFile = atlas->fileName();
    SkeletonDataCache::instance().keepDocument(jsonFile, source, document);
    SkeletonJson reader(std::move(atlas), scale);
    result.data = reader.read(document, jsonFile);
    result.error = reader.error();
    for (const std::string& warning : reader.warnings()) log("Skeleton: %s", warning.c_str());
    if (result.data)
        SkeletonDataCache::instance().keep(jsonFile, atlasFile, scale, source, result.data);
}

}  // namespace

SkeletonReadResult readSkeletonData(const std::string& jsonFile,
                                    std::shared_ptr<SkeletonAtlas> atlas, float scale) {
    SkeletonReadResult result;
    // Shared data belongs to the asset source it came from: the same name read from
    // other folders or another archive is other data.
    const std::shared_ptr<const AssetSource> source = Paths::instance().assetSource();
    const std::string atlasFile = atlas ? atlas->fileName() : std::string();
    if (atlas) {
        result.data = SkeletonDataCache::instance().find(jsonFile, atlasFile, scale, source);
        if (result.data) return result;
    }
    SkeletonDocument document =
        atlas ? SkeletonDataCache::instance().findDocument(jsonFile, source) : nullptr;
    std::string text;
    AssetStatus status = document ? AssetStatus::Read : AssetStatus::Missing;
    const std::string why = document ? std::string() : readSkeletonFile(jsonFile, text, status);
    const bool found = status != AssetStatus::Missing;
    if (status != AssetStatus::Read) {
        result.error = jsonFile + ": " + why;
    } else if (!atlas) {
        // A skeleton without its pictures would give a node that catches touches
        // but shows nothing; an empty node is the safer result.
        result.error = jsonFile + ": no atlas to take the pictures from";
    } else {
        if (!document) document = SkeletonJson::parse(text, jsonFile, result.error);
        if (document) readParsed(document, jsonFile, std::move(atlas), scale, source, result);
    }
    // Our springs follow the settings' meaning, not the editor's own solver: a rig
    // with physics moves much as the artist saw it, never exactly. Said once per read.
    if (result.data && found && result.data->physicsConstraintCount > 0)
        log("Skeleton: %s: %d physics constraint(s), simulated approximately", jsonFile.c_str(),
            result.data->physicsConstraintCount);
    // The caller hears of every failure through the result; the log names a missing
    // file once per run.
    if (!result.data && (found || Paths::instance().firstMiss(jsonFile)))
        log("Skeleton: %s", result.error.c_str());
    return result;
}

}  // namespace engine
