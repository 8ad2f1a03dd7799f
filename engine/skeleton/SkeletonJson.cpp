// SkeletonJson.cpp — document-level reading and error reporting.
#include "engine/skeleton/SkeletonJson.h"

#include "engine/skeleton/SkeletonAnimationReader.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonConstraintReader.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonStructureReader.h"

namespace engine {

using namespace skeleton_json;

namespace {

// Turns skeleton text into SkeletonData in two stages: parse makes a shareable JSON document, and
// read walks it section by section into a new data object. The section readers report bad input by
// throwing, and the public functions turn that into an error string and a null result. The load
// scale is applied during the second stage, so one document can serve several scales.
bool isVersion4(const std::string& version) { return !version.empty() && version[0] >= '4' && version[0] <= '9'; }

void readEvents(SkeletonData& data, const Json& events) {
    requireObject(events, "events");
    // nlohmann::json keeps object keys sorted, so events are stored in name order rather than file
    // order.
    for (const auto& [name, json] : events.items()) {
        const std::string where = "events." + name;
        SkeletonEventData e;
        e.name = name;
        // The bounds of plus and minus 2^30 keep the value well inside a 32-bit int.
        e.intValue = integer(json, "int", 0, -(1 << 30), 1 << 30, where);
        e.floatValue = number(json, "float", 0, where);
        e.stringValue = text(json, "string", "", where);
        e.audio = text(json, "audio", "", where);
        e.volume = number(json, "volume", 1, where);
        e.balance = number(json, "balance", 0, where);
        data.events.push_back(std::move(e));
    }
}

// Fills data in dependency order: slots hold bone indices, so bones come first, and the version is
// read before the animations that depend on it. An absent section is skipped and leaves its list
// empty.
void readDocument(SkeletonData& data, const Json& root, const SkeletonAtlas* atlas, float scale,
                  std::vector<std::string>& warnings) {
    requireObject(root, "document");
    if (const Json* meta = member(root, "skeleton", "document")) {
        data.version = text(*meta, "spine", "", "skeleton");
        data.x = number(*meta, "x", 0, "skeleton") * scale;
        data.y = number(*meta, "y", 0, "skeleton") * scale;
        data.width = number(*meta, "width", 0, "skeleton") * scale;
        data.height = number(*meta, "height", 0, "skeleton") * scale;
    }
    SkeletonStructureReader structure(data, atlas, scale);
    if (const Json* bones = member(root, "bones", "document")) structure.readBones(*bones);
    if (const Json* slots = member(root, "slots", "document")) structure.readSlots(*slots);
    SkeletonConstraintReader constraints(data, scale);
    if (const Json* ik = member(root, "ik", "document")) constraints.readIk(*ik);
    if (const Json* t = member(root, "transform", "document")) constraints.readTransforms(*t);
    if (const Json* path = member(root, "path", "document")) constraints.readPaths(*path);
    if (const Json* physics = member(root, "physics", "document")) constraints.readPhysics(*physics);
    if (const Json* skins = member(root, "skins", "document")) structure.readSkins(*skins);
    // Runs after the skins section has been read in full, so a linked mesh may refer to one that
    // appears later in it.
    structure.resolveLinkedMeshes();
    // Copied once the structure reader has done its last work; a throw before this point leaves
    // the caller's list empty.
    warnings = structure.warnings();

    if (const Json* events = member(root, "events", "document")) readEvents(data, *events);

    const Json* animations = member(root, "animations", "document");
    if (!animations) return;
    requireObject(*animations, "animations");
    // The flag comes from the version's first character: "4.1" gives true, while "3.8" or a
    // missing version gives false.
    SkeletonAnimationReader reader(data, scale, isVersion4(data.version));
    for (const auto& [name, json] : animations->items()) data.animations.push_back(reader.read(name, json));
}

}  // namespace

SkeletonDocument SkeletonJson::parse(const std::string& text, const std::string& fileName,
                                     std::string& error) {
    try {
        // Checks the raw text before a document is built from it, so the depth limit also covers
        // everything that later walks the tree.
        checkNesting(text, kMaxNesting);
        return std::make_shared<const Json>(Json::parse(text));
    } catch (const SkeletonReadError& e) {
        error = fileName + ": " + e.what + " (at " + e.where + ")";
    } catch (const Json::parse_error& e) {
        error = fileName + ": malformed JSON (at byte " + std::to_string(e.byte) + ")";
    } catch (const std::exception& e) {
        error = fileName + ": " + e.what();
    }
    return nullptr;
}

std::unique_ptr<SkeletonData> SkeletonJson::read(const std::string& text, const std::string& fileName) {
    error_.clear();
    warnings_.clear();
    // A parse failure returns here with error_ set. The other overload, which clears error_ again,
    // is entered only with a document.
    const SkeletonDocument document = parse(text, fileName, error_);
    return document ? read(document, fileName) : nullptr;
}

// The document must not be null, as it is dereferenced unchecked. It is only read, so the caller
// may pass it again to a reader with another scale.
std::unique_ptr<SkeletonData> SkeletonJson::read(const SkeletonDocument& document,
                                                 const std::string& fileName) {
    error_.clear();
    warnings_.clear();
    // Held locally until everything has been read, so an exception discards the half-filled data
    // instead of handing it out.
    auto data = std::make_unique<SkeletonData>();
    data->atlas = atlas_;
    try {
        readDocument(*data, *document, atlas_.get(), scale_, warnings_);
        // Has to come before the data is returned: later lookups from several threads would
        // otherwise write to the shared indexes without a lock.
        data->indexNames();
        for (std::string& w : warnings_) w = fileName + ": " + w;
        return data;
    } catch (const SkeletonReadError& e) {
        error_ = fileName + ": " + e.what + " (at " + e.where + ")";
    } catch (const std::exception& e) {
        error_ = fileName + ": " + e.what();
    }
    return nullptr;
}

}  // namespace engine
