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

// Local values (what animations write), the applied values the world transform was
// computed from (locals, changed by local constraints) and the world transform.
struct SkeletonBonePose {
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1, shearX = 0, shearY = 0;
    float ax = 0, ay = 0, arotation = 0, ascaleX = 1, ascaleY = 1, ashearX = 0, ashearY = 0;
    float a = 1, b = 0, c = 0, d = 1, worldX = 0, worldY = 0;
    BoneInherit inherit = BoneInherit::Normal;   // 4.2 files may key it
    bool active = true;            // false: a skin-only bone no active skin lists
};

struct SkeletonSlotPose {
    SkeletonColor color;
    SkeletonColor dark{0, 0, 0, 1};
    const SkeletonAttachment* attachment = nullptr;
    // Offsets added to the attachment's vertex floats (deform keys); empty = none.
    std::vector<float> deform;
    int sequenceIndex = -1;        // -1: the attachment's setup frame
};

// The animatable values of each constraint (setup values from the data).
struct SkeletonIkPose {
    float mix = 1, softness = 0;
    int bendDirection = 1;
    bool compress = false, stretch = false, active = true;
};
struct SkeletonTransformPose {
    float mixRotate = 1, mixX = 1, mixY = 1, mixScaleX = 1, mixScaleY = 1, mixShearY = 1;
    bool active = true;
};
struct SkeletonPathPose {
    float position = 0, spacing = 0, mixRotate = 1, mixX = 1, mixY = 1;
    bool active = true;
};
// A physics constraint's settings (setup values from the data) and its spring state:
// offsets from the unconstrained pose (world units; rotation in radians, scale as a
// fraction) and their speeds, where the bone was at the last step, and time not yet
// simulated.
struct SkeletonPhysicsPose {
    float inertia = 1, strength = 100, damping = 1, massInverse = 1, wind = 0, gravity = 0, mix = 1;
    bool active = true;
    bool started = false;
    float lastX = 0, lastY = 0, lastTipX = 0, lastTipY = 0;
    float xOffset = 0, xVelocity = 0, yOffset = 0, yVelocity = 0;
    float rotateOffset = 0, rotateVelocity = 0, scaleOffset = 0, scaleVelocity = 0;
    float pending = 0;  // seconds
};

class SkeletonPose {
public:
    explicit SkeletonPose(const SkeletonData& data);
    const SkeletonData& data() const { return data_; }

    // Also puts physics at rest: the next step starts from the pose as it is then.
    void setToSetupPose();
    void setBonesToSetupPose();
    void setSlotsToSetupPose();
    void resetBone(int bone);                // all local values back to setup
    void resetSlotAttachment(int slot);
    void resetDrawOrder();
    void updateWorldTransform();
    // Time for the physics constraints to simulate at the next updateWorldTransform(),
    // in their own fixed steps (what is left of a step waits for the next call).
    void advancePhysics(float seconds);
    // Puts one physics constraint's spring at rest (-1: every one).
    void resetPhysics(int constraint = -1);

    // Skin by name; false (and nothing changes) when the data has no such skin.
    bool setSkin(const std::string& name);
    // Several skins at once (a later one wins where two have the same key); false
    // and nothing changes when one is missing. An empty list shows the default skin.
    bool setSkins(const std::vector<std::string>& names);
    // Puts an attachment on a slot; deform offsets and the sequence frame belong to
    // the attachment they were keyed for and are dropped when it changes.
    void setAttachment(int slot, const SkeletonAttachment* attachment);
    void setConstraintsToSetupPose();
    // Looks `placeholder` up in the active skin, then in the default skin.
    const SkeletonAttachment* findAttachment(int slot, const std::string& placeholder) const;

    std::vector<SkeletonBonePose>& bones() { return bones_; }
    const std::vector<SkeletonBonePose>& bones() const { return bones_; }
    std::vector<SkeletonSlotPose>& slots() { return slots_; }
    const std::vector<SkeletonSlotPose>& slots() const { return slots_; }
    // Slot indices, drawn first to last.
    std::vector<int>& drawOrder() { return drawOrder_; }
    const std::vector<int>& drawOrder() const { return drawOrder_; }
    std::vector<SkeletonIkPose>& ik() { return ik_; }
    std::vector<SkeletonTransformPose>& transforms() { return transforms_; }
    std::vector<SkeletonPathPose>& paths() { return paths_; }
    std::vector<SkeletonPhysicsPose>& physics() { return physics_; }
    const std::vector<SkeletonPhysicsPose>& physics() const { return physics_; }

    // World transform of one bone from its applied values and its parent's world
    // (the constraint solvers call it after changing applied values).
    void updateBone(int index);
    // The parent's 2×2 matrix as this bone inherits it (its inherit mode applied).
    void parentMatrix(int index, float& a, float& b, float& c, float& d) const;
    bool slotVisible(int slot) const;

private:
    struct ConstraintStep {
        enum class Kind { Ik, Transform, Path, Physics } kind;
        int index;
        std::vector<int> descendants;   // bones to recompute after it, parent first
    };
    void buildConstraintSteps();
    const SkeletonConstraintBase* constraintOf(const ConstraintStep& step) const;
    void updateActive();
    bool stepActive(const ConstraintStep& step) const;
    void applyStep(const ConstraintStep& step);
    bool skinLists(const std::vector<int> SkeletonSkin::*list, int index) const;
    // The parent's index, -1 for a root (and for a bone listed before its parent).
    int parentOf(int bone) const;

    std::vector<const SkeletonSkin*> skins_;
    std::vector<SkeletonIkPose> ik_;
    std::vector<SkeletonTransformPose> transforms_;
    std::vector<SkeletonPathPose> paths_;
    std::vector<SkeletonPhysicsPose> physics_;
    std::vector<ConstraintStep> steps_;
    const SkeletonData& data_;
    std::vector<SkeletonBonePose> bones_;
    std::vector<SkeletonSlotPose> slots_;
    std::vector<int> drawOrder_;
};

}  // namespace engine
