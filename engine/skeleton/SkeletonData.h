// SkeletonData.h — a skeleton as read from its file: shared, never changed by play.
//
// Bones come parent-first (a bone's parent has a smaller index), slots in setup
// draw order. The data keeps its atlas alive because attachments point at the
// atlas's page pictures. One SkeletonData serves any number of poses.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonColor.h"
#include "engine/skeleton/SkeletonSkin.h"

namespace engine {

class SkeletonAtlas;

// How much of its parent's transform a bone takes on.
enum class BoneInherit { Normal, OnlyTranslation, NoRotationOrReflection, NoScale, NoScaleOrReflection };

struct SkeletonBoneData {
    std::string name;
    int parent = -1;                         // index, -1 for a root
    float length = 0;
    float x = 0, y = 0, rotation = 0;        // rotation: degrees counter-clockwise
    float scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    BoneInherit inherit = BoneInherit::Normal;
};

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    SkeletonColor color;
    std::string attachment;                  // setup placeholder name, empty = none
    bool additive = false;
};

class SkeletonData {
public:
    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots;
    std::vector<std::unique_ptr<SkeletonSkin>> skins;
    std::vector<std::unique_ptr<SkeletonAnimation>> animations;
    std::shared_ptr<SkeletonAtlas> atlas;
    std::string version;                     // `skeleton.spine`, may be empty
    float width = 0, height = 0;

    // Index or -1.
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    // Null when absent.
    const SkeletonSkin* findSkin(const std::string& name) const;
    const SkeletonSkin* defaultSkin() const { return findSkin("default"); }
    const SkeletonAnimation* findAnimation(const std::string& name) const;
};

}  // namespace engine
