// SkeletonStructureReader.h — bones, slots and skins of a skeleton document.
//
// Internal to engine/skeleton (used by SkeletonJson). Throws SkeletonReadError.
// Parents must precede their children, which also rules out cycles: a bone can only
// name a parent that was fully read before it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonJsonValues.h"

namespace engine {

class SkeletonAtlas;
class SkeletonData;
class SkeletonSkin;
struct SkeletonAttachment;

class SkeletonStructureReader {
public:
    SkeletonStructureReader(SkeletonData& data, const SkeletonAtlas* atlas, float scale)
        : data_(data), atlas_(atlas), scale_(scale) {}

    void readBones(const skeleton_json::Json& bones);
    void readSlots(const skeleton_json::Json& slots);
    void readSkins(const skeleton_json::Json& skins);
    void resolveLinkedMeshes();

private:
    struct LinkedMesh {
        SkeletonAttachment* mesh;
        int slot;
        std::string parent, skin, where;
    };

    void readBone(const skeleton_json::Json& bone, const std::string& where);
    void readSkin(const std::string& name, const skeleton_json::Json& attachments,
                  const std::string& where);
    std::unique_ptr<SkeletonAttachment> readAttachment(const skeleton_json::Json& json,
                                                       const std::string& placeholder, int slot,
                                                       const std::string& where);
    void readRegion(SkeletonAttachment& a, const skeleton_json::Json& json,
                    const std::string& where);
    void readMesh(SkeletonAttachment& a, const skeleton_json::Json& json,
                  const std::string& where);
    void readMeshVertices(SkeletonAttachment& a, const skeleton_json::Json& vertices,
                          const std::string& where);
    void bindPicture(SkeletonAttachment& a, const std::string& where);
    void mapMeshUVs(SkeletonAttachment& a) const;

    SkeletonData& data_;
    const SkeletonAtlas* atlas_;
    float scale_;
    std::vector<LinkedMesh> linked_;
};

}  // namespace engine
