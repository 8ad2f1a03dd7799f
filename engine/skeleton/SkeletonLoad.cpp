// SkeletonLoad.cpp — the engine's two load steps: atlas and skeleton data by asset name.
//
// Files are found through the asset search path and page pictures come from the
// texture cache. Failures are logged here with the reader's text; the caller decides
// what else to report.
#include <fstream>
#include <sstream>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonJson.h"
#include "engine/skeleton/SkeletonNode.h"

namespace engine {

namespace {

bool readAsset(const std::string& name, std::string& text) {
    const std::string path = Paths::instance().resolve(name);
    if (path.empty()) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

std::string folderOf(const std::string& name) {
    const auto slash = name.find_last_of('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

}  // namespace

std::shared_ptr<SkeletonAtlas> loadSkeletonAtlas(const std::string& atlasFile) {
    std::string text;
    if (!readAsset(atlasFile, text)) {
        if (Paths::instance().firstMiss(atlasFile))
            log("Skeleton: atlas '%s' not found", atlasFile.c_str());
        return nullptr;
    }
    std::string error;
    auto atlas = SkeletonAtlas::parse(
        text, atlasFile, folderOf(atlasFile),
        [](const std::string& page) { return TextureCache::instance().add(page); },
        [](const Texture& t, int& w, int& h) {
            w = t.width();
            h = t.height();
        },
        error);
    if (!atlas) log("Skeleton: %s", error.c_str());
    return atlas;
}

SkeletonReadResult readSkeletonData(const std::string& jsonFile,
                                    std::shared_ptr<SkeletonAtlas> atlas, float scale) {
    SkeletonReadResult result;
    std::string text;
    const bool found = readAsset(jsonFile, text);
    if (!found) {
        result.error = jsonFile + ": file not found";
    } else if (!atlas) {
        // A skeleton without its pictures would give a node that catches touches
        // but shows nothing; an empty node is the safer result.
        result.error = jsonFile + ": no atlas to take the pictures from";
    } else {
        SkeletonJson reader(std::move(atlas), scale);
        result.data = reader.read(text, jsonFile);
        result.error = reader.error();
        for (const std::string& warning : reader.warnings()) log("Skeleton: %s", warning.c_str());
    }
    // Physics keeps its keys and settings but does not move bones here.
    if (result.data && result.data->physicsConstraintCount > 0)
        log("Skeleton: %s: %d physics constraint(s) read but not simulated", jsonFile.c_str(),
            result.data->physicsConstraintCount);
    // The caller hears of every failure through the result; the log names a missing
    // file once per run.
    if (!result.data && (found || Paths::instance().firstMiss(jsonFile)))
        log("Skeleton: %s", result.error.c_str());
    return result;
}

}  // namespace engine
