// SkeletonData.h — a skeleton as read from its file: shared, never changed by play.
//
// Bones come parent-first (a bone's parent has a smaller index), slots in setup
// draw order. The data keeps its atlas alive because attachments point at the
// atlas's page pictures. One SkeletonData serves any number of poses.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonColor.h"
#include "engine/skeleton/SkeletonConstraintData.h"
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
    bool skinRequired = false;               // exists only while a skin lists it
};

// How a slot's pixels combine with what is behind them.
enum class SlotBlend { Normal, Additive, Multiply, Screen };

struct SkeletonSlotData {
    std::string name;
    int bone = 0;
    SkeletonColor color;
    std::string attachment;                  // setup placeholder name, empty = none
    SlotBlend blend = SlotBlend::Normal;
    bool hasDark = false;                    // two-colour tint
    SkeletonColor dark{0, 0, 0, 1};
};

// Defaults of a user event; keys may override each payload.
struct SkeletonEventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    std::string audio;
    float volume = 1, balance = 0;
};

class SkeletonData {
public:
    std::vector<SkeletonBoneData> bones;
    std::vector<SkeletonSlotData> slots;
    std::vector<std::unique_ptr<SkeletonSkin>> skins;
    std::vector<std::unique_ptr<SkeletonAnimation>> animations;
    std::vector<SkeletonIkData> ik;
    std::vector<SkeletonTransformData> transforms;
    std::vector<SkeletonPathData> paths;
    std::vector<SkeletonPhysicsData> physics;
    std::vector<SkeletonEventData> events;
    int physicsConstraintCount = 0;  // physics.size(), for the load's log line
    std::shared_ptr<SkeletonAtlas> atlas;
    std::string version;                     // `skeleton.spine`, may be empty
    float x = 0, y = 0, width = 0, height = 0;   // setup-pose box the editor recorded

    // Index or -1. Names are indexed as the lists grow (they only ever grow), so a
    // reader looking up each new bone's parent (or skin's name) stays linear. The
    // reader finishes with indexNames(): from then on a lookup only reads, and data
    // shared by several nodes (or threads) is never written.
    int findBone(const std::string& name) const;
    int findSlot(const std::string& name) const;
    // Null when absent.
    const SkeletonSkin* findSkin(const std::string& name) const;
    const SkeletonSkin* defaultSkin() const { return findSkin("default"); }
    const SkeletonAnimation* findAnimation(const std::string& name) const;
    const SkeletonEventData* findEvent(const std::string& name) const;
    // Indexes every bone, slot and skin name now.
    void indexNames() const;
    // Index into ik / transforms / paths, or -1.
    int findIk(const std::string& name) const;
    int findTransform(const std::string& name) const;
    int findPath(const std::string& name) const;

private:
    struct NameIndex {
        std::unordered_map<std::string, int> byName;
        size_t indexed = 0;
    };
    mutable NameIndex boneNames_, slotNames_, skinNames_;
};

}  // namespace engine
