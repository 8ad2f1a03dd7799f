// SkeletonPose.h — one live instance of a skeleton: local values, world transforms,
// slot colours, attachments and draw order.
//
// World transforms follow the editor's bone math: a point (lx, ly) in a bone's space
// maps to (a·lx + b·ly + worldX, c·lx + d·ly + worldY). The skeleton's own origin is
// (0, 0) in the space the caller draws in (y up). Call updateWorldTransform() after
// changing local values; vertices are read from the world values.
#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

struct SkeletonBonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
};

struct SkeletonSlotPose {
    SkeletonColor color;
    const SkeletonAttachment* attachment = nullptr;
};

class SkeletonPose {
public:
    explicit SkeletonPose(const SkeletonData& data);
    const SkeletonData& data() const { return data_; }

    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void resetBone(int bone);                // all local values back to setup
    void resetSlotAttachment(int slot);
    void resetDrawOrder();
    void updateWorldTransform();

    // Skin by name; false (and nothing changes) when the data has no such skin.
    bool setSkin(const std::string& name);
    // Looks `placeholder` up in the active skin, then in the default skin.
    const SkeletonAttachment* findAttachment(int slot, const std::string& placeholder) const;

    std::vector<SkeletonBonePose>& bones() { return bones_; }
    const std::vector<SkeletonBonePose>& bones() const { return bones_; }
    std::vector<SkeletonSlotPose>& slots() { return slots_; }
    const std::vector<SkeletonSlotPose>& slots() const { return slots_; }
    // Slot indices, drawn first to last.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }

private:
    void updateBone(int index);
    const SkeletonData& data_;
    const SkeletonSkin* skin_ = nullptr;
    std::vector<SkeletonBonePose> bones_;
    std::vector<SkeletonSlotPose> slots_;
    std::vector<int> drawOrder_;
};

}  // namespace engine
