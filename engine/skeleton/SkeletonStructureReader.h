// SkeletonStructureReader.h — bones, slots and skins of a skeleton document.
//
// Internal to engine/skeleton (used by SkeletonJson). Throws SkeletonReadError.
// Parents must precede their children, which also rules out cycles: a bone can only
// name a parent that was fully read before it.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonJsonValues.h"

namespace engine {

class SkeletonAtlas;
class SkeletonData;
class SkeletonSkin;
struct SkeletonAttachment;
struct SkeletonAtlasRegion;

enum class BoneInherit;

// Inherit mode by its file name (any case); false for an unknown name.
bool inheritModeNamed(const std::string& name, BoneInherit& inherit);

class SkeletonStructureReader {
public:
    SkeletonStructureReader(SkeletonData& data, const SkeletonAtlas* atlas, float scale)
        : data_(data), atlas_(atlas), scale_(scale) {}

    void readBones(const skeleton_json::Json& bones);
    void readSlots(const skeleton_json::Json& slots);
    void readSkins(const skeleton_json::Json& skins);
    void resolveLinkedMeshes();
    // What was read but looks like a mistake in the export (the file still loads),
    // one text per kind of mistake.
    std::vector<std::string> warnings() const;

private:
    struct LinkedMesh {
        SkeletonAttachment* mesh;
        int slot;
        std::string parent, skin, where;
        std::vector<const SkeletonAtlasRegion*> regions;
        bool inheritDeform = true;
    };
    struct RegionGeometry {
        float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, width = 0, height = 0;
    };

    void readBone(const skeleton_json::Json& bone, const std::string& where);
    void readSkin(const std::string& name, const skeleton_json::Json& attachments,
                  const std::string& where);
    void readSkinExtras(SkeletonSkin& skin, const skeleton_json::Json& json,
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
    void readOutline(SkeletonAttachment& a, const skeleton_json::Json& json,
                     const std::string& where);
    // The atlas region of each frame (one for a plain attachment; null entries
    // without an atlas); sets the attachment's picture to its setup frame.
    std::vector<const SkeletonAtlasRegion*> bindPicture(SkeletonAttachment& a,
                                                        const skeleton_json::Json& json,
                                                        const std::string& where);
    static const SkeletonAtlasRegion* setupRegion(
        const SkeletonAttachment& a, const std::vector<const SkeletonAtlasRegion*>& regions);
    static void placeRegion(const RegionGeometry& g, const SkeletonAtlasRegion* region,
                            std::array<float, 8>& corners, std::array<float, 8>& uvs);
    void mapMeshUVs(SkeletonAttachment& a,
                    const std::vector<const SkeletonAtlasRegion*>& regions) const;
    void mapUVs(const std::vector<float>& regionUVs, const SkeletonAtlasRegion* region,
                std::vector<float>& uvs) const;

    SkeletonData& data_;
    const SkeletonAtlas* atlas_;
    float scale_;
    std::vector<LinkedMesh> linked_;
    int missingEnds_ = 0;  // clipping attachments whose end slot is not there
    std::string firstMissingEnd_;
    int oversized_ = 0;  // meshes past what one skeleton may draw, left out
    std::string firstOversized_;
};

}  // namespace engine
