// SkeletonPose.cpp — setup pose, skins and the bone world-transform math.
//
// The inherit modes other than normal replace the parent's 2×2 matrix by a reduced
// one before multiplying: without rotation (the parent's x axis turned back onto +x,
// reflection undone) or without scale (the parent's axes normalised, reflection kept
// or dropped). Positions always follow the full parent transform.
//
// A bone that takes neither scale nor reflection from a mirroring parent cannot use
// a reduced parent matrix: it points where the mirror sends it (its rotation turns
// the other way, as the rest of the mirrored skeleton does), while its own axes keep
// their handedness, so its picture is turned, never flipped.
#include "engine/skeleton/SkeletonPose.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/skeleton/SkeletonConstraints.h"

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// The columns are the axes: (a, c) is where the x axis goes and (b, d) where the y axis goes.
struct Matrix2 {
    float a, b, c, d;
};

// Turns the matrix back by the angle of its x axis, so that q.c comes out as zero and q.a as the
// axis length. Scale and shear stay. A mirrored parent still has its y axis on the wrong side
// then, and negating that column puts it back: {0, 1, 2, 0} becomes {2, 0, 0, 1}.
Matrix2 withoutRotation(const Matrix2& p) {
    const float angle = std::atan2(p.c, p.a);
    const float cs = std::cos(angle), sn = std::sin(angle);
    Matrix2 q{cs * p.a + sn * p.c, cs * p.b + sn * p.d, -sn * p.a + cs * p.c, -sn * p.b + cs * p.d};
    if (p.a * p.d - p.b * p.c < 0) {
        q.b = -q.b;
        q.d = -q.d;
    }
    return q;
}

// Only the direction of the x axis is used; the y axis is rebuilt at a right angle to it, so shear
// goes along with the scale. An x axis of (3, 4) becomes (0.6, 0.8), with a y axis of (-0.8, 0.6),
// or (0.8, -0.6) when a reflection is kept.
Matrix2 withoutScale(const Matrix2& p, bool keepReflection) {
    const float length = std::hypot(p.a, p.c);
    // A parent scaled to nothing along x has no direction to keep, and dividing by its length
    // would give NaN, so the bone is posed as if the parent were unturned.
    if (length <= 0) return {1, 0, 0, 1};
    const float ux = p.a / length, uy = p.c / length;
    const bool reflect = keepReflection && p.a * p.d - p.b * p.c < 0;
    return reflect ? Matrix2{ux, uy, uy, -ux} : Matrix2{ux, -uy, uy, ux};
}

Matrix2 parentMatrixFor(BoneInherit inherit, const Matrix2& p) {
    switch (inherit) {
        case BoneInherit::Normal: return p;
        // The identity drops the parent's turn and scale from the axes; updateBone still places
        // the bone's origin through the full parent matrix.
        case BoneInherit::OnlyTranslation: return {1, 0, 0, 1};
        case BoneInherit::NoRotationOrReflection: return withoutRotation(p);
        case BoneInherit::NoScale: return withoutScale(p, true);
        case BoneInherit::NoScaleOrReflection: return withoutScale(p, false);
    }
    return p;
}

}  // namespace

SkeletonPose::SkeletonPose(const SkeletonData& data)
    : data_(data), bones_(data.bones.size()), slots_(data.slots.size()) {
    // One pass computes every world transform, so a parent must be posed before its
    // children. The reader only ever makes data that way; a bone that breaks it is
    // posed as a root rather than from a stale or missing parent.
    for (size_t i = 0; i < data.bones.size(); ++i)
        if (!ENGINE_REQUIRE(data.bones[i].parent < int(i), "skeleton bones must come parent first"))
            break;
    // These arrays run parallel to the lists in the data and share their indices. They need their
    // sizes before updateActive and the setup pose write into them.
    ik_.resize(data.ik.size());
    transforms_.resize(data.transforms.size());
    paths_.resize(data.paths.size());
    physics_.resize(data.physics.size());
    buildConstraintSteps();
    updateActive();
    setToSetupPose();
    updateWorldTransform();
}

// Puts constraints of every kind into one list in the order they run, and works out for each which
// bones have to be posed again after it.
void SkeletonPose::buildConstraintSteps() {
    for (size_t i = 0; i < data_.ik.size(); ++i) steps_.push_back({ConstraintStep::Kind::Ik, int(i), {}});
    for (size_t i = 0; i < data_.transforms.size(); ++i)
        steps_.push_back({ConstraintStep::Kind::Transform, int(i), {}});
    for (size_t i = 0; i < data_.paths.size(); ++i) steps_.push_back({ConstraintStep::Kind::Path, int(i), {}});
    for (size_t i = 0; i < data_.physics.size(); ++i)
        steps_.push_back({ConstraintStep::Kind::Physics, int(i), {}});
    const auto orderOf = [&](const ConstraintStep& s) {
        switch (s.kind) {
            case ConstraintStep::Kind::Ik: return data_.ik[size_t(s.index)].order;
            case ConstraintStep::Kind::Transform: return data_.transforms[size_t(s.index)].order;
            case ConstraintStep::Kind::Path: return data_.paths[size_t(s.index)].order;
            case ConstraintStep::Kind::Physics: return data_.physics[size_t(s.index)].order;
        }
        return 0;
    };
    // The sort is stable, so constraints with equal order keep the sequence they were added in:
    // IK, transform, path, physics, and by index within a kind.
    std::stable_sort(steps_.begin(), steps_.end(),
                     [&](const ConstraintStep& l, const ConstraintStep& r) { return orderOf(l) < orderOf(r); });
    // Bones below a constrained bone follow it: marked in one parent-first pass.
    std::vector<char> moved(bones_.size());
    for (ConstraintStep& step : steps_) {
        const SkeletonConstraintBase* c = constraintOf(step);
        std::fill(moved.begin(), moved.end(), 0);
        // The constrained bones get 1 and are left out of the descendants, since posing them again
        // from their local values would undo what the constraint has just set.
        for (int b : c->bones) moved[size_t(b)] = 1;
        for (size_t i = 0; i < bones_.size(); ++i) {
            const int parent = parentOf(int(i));
            // Parents have lower indices, so a parent's mark is final when its child is reached.
            // In a chain 0-1-2-3 with bone 1 constrained, 2 is marked through 1 and 3 through 2,
            // and they are listed in that order, parents first.
            if (moved[i] || parent < 0 || !moved[size_t(parent)]) continue;
            moved[i] = 2;
            step.descendants.push_back(int(i));
        }
    }
}

// Treats a parent that does not come before its bone as no parent. Walking up through this method
// therefore always ends, because the index falls at each step.
int SkeletonPose::parentOf(int bone) const {
    const int parent = data_.bones[size_t(bone)].parent;
    return parent < bone ? parent : -1;
}

const SkeletonConstraintBase* SkeletonPose::constraintOf(const ConstraintStep& step) const {
    const size_t i = size_t(step.index);
    switch (step.kind) {
        case ConstraintStep::Kind::Ik: return &data_.ik[i];
        case ConstraintStep::Kind::Transform: return &data_.transforms[i];
        case ConstraintStep::Kind::Path: return &data_.paths[i];
        case ConstraintStep::Kind::Physics: return &data_.physics[i];
    }
    return nullptr;
}

// Physics is reset last: resetPhysics carries over the settings that setConstraintsToSetupPose has
// just written and drops the motion.
void SkeletonPose::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
    setConstraintsToSetupPose();
    resetPhysics();
}

// A negative constraint index resets all of them. The settings and the active flag are copied into
// a fresh state that replaces the old one, so offsets, speeds, pending time and last positions
// return to their defaults. A setting added to the struct must be copied here too, or each reset
// loses it.
void SkeletonPose::resetPhysics(int constraint) {
    for (size_t i = 0; i < physics_.size(); ++i) {
        if (constraint >= 0 && size_t(constraint) != i) continue;
        SkeletonPhysicsPose& p = physics_[i];
        SkeletonPhysicsPose rest;
        rest.inertia = p.inertia;
        rest.strength = p.strength;
        rest.damping = p.damping;
        rest.massInverse = p.massInverse;
        rest.wind = p.wind;
        rest.gravity = p.gravity;
        rest.mix = p.mix;
        rest.active = p.active;
        p = rest;
    }
}

void SkeletonPose::advancePhysics(float seconds) {
    // Written as a negated test so that NaN is turned away along with zero and negative times; a
    // NaN added to the pending time would stay there.
    if (!(seconds > 0)) return;
    // Time is only collected here. applyPhysicsConstraint spends it in whole steps and keeps the
    // rest: 0.05 seconds at a step of 0.02 run 2 steps and leave 0.01.
    for (SkeletonPhysicsPose& p : physics_) p.pending += seconds;
}

// Restores settings only. The active flags are carried over because they depend on the skins,
// which updateActive looks after.
void SkeletonPose::setConstraintsToSetupPose() {
    for (size_t i = 0; i < ik_.size(); ++i) {
        const SkeletonIkData& d = data_.ik[i];
        // The values are matched to the fields by position, so they have to follow the order in
        // which the struct declares them. The same goes for the transform and path states below.
        ik_[i] = {d.mix, d.softness, d.bendDirection, d.compress, d.stretch, ik_[i].active};
    }
    for (size_t i = 0; i < transforms_.size(); ++i) {
        const SkeletonTransformData& d = data_.transforms[i];
        transforms_[i] = {d.mixRotate, d.mixX, d.mixY, d.mixScaleX, d.mixScaleY, d.mixShearY, transforms_[i].active};
    }
    for (size_t i = 0; i < paths_.size(); ++i) {
        const SkeletonPathData& d = data_.paths[i];
        paths_[i] = {d.position, d.spacing, d.mixRotate, d.mixX, d.mixY, paths_[i].active};
    }
    for (size_t i = 0; i < physics_.size(); ++i) {
        const SkeletonPhysicsData& d = data_.physics[i];
        // Assigned field by field, unlike the others, so that the offsets, speeds and pending time
        // of a running spring survive.
        SkeletonPhysicsPose& p = physics_[i];
        p.inertia = d.inertia;
        p.strength = d.strength;
        p.damping = d.damping;
        p.massInverse = d.massInverse;
        p.wind = d.wind;
        p.gravity = d.gravity;
        p.mix = d.mix;
    }
}

void SkeletonPose::setBonesToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) resetBone(int(i));
}

// Writes the local pose only; the world transform keeps its old value until updateWorldTransform
// runs.
void SkeletonPose::resetBone(int bone) {
    const SkeletonBoneData& setup = data_.bones[bone];
    SkeletonBonePose& b = bones_[bone];
    b.x = setup.x;
    b.y = setup.y;
    b.rotation = setup.rotation;
    b.scaleX = setup.scaleX;
    b.scaleY = setup.scaleY;
    b.shearX = setup.shearX;
    b.shearY = setup.shearY;
    b.inherit = setup.inherit;
}

void SkeletonPose::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = data_.slots[i].color;
        slots_[i].dark = data_.slots[i].dark;
        // Cleared here as well as in setAttachment, which returns early when the slot already
        // shows its setup attachment and would then leave an old deform in place.
        slots_[i].deform.clear();
        slots_[i].sequenceIndex = -1;
        resetSlotAttachment(int(i));
    }
    resetDrawOrder();
}

// An empty name means the slot shows nothing in the setup pose. A name that no skin in use knows
// ends the same way, as findAttachment then returns null.
void SkeletonPose::resetSlotAttachment(int slot) {
    const std::string& name = data_.slots[slot].attachment;
    setAttachment(slot, name.empty() ? nullptr : findAttachment(slot, name));
}

void SkeletonPose::setAttachment(int slot, const SkeletonAttachment* attachment) {
    SkeletonSlotPose& s = slots_[size_t(slot)];
    if (s.attachment == attachment) return;
    // A deform is kept only between attachments with the same deformSource; for others, and for an
    // empty slot, its offsets would belong to different vertices.
    if (!attachment || !s.attachment || attachment->deformSource != s.attachment->deformSource)
        s.deform.clear();
    s.attachment = attachment;
    s.sequenceIndex = -1;
}

void SkeletonPose::resetDrawOrder() {
    drawOrder_.resize(slots_.size());
    for (size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = int(i);
}

bool SkeletonPose::setSkin(const std::string& name) { return setSkins({name}); }

// All names are looked up before anything changes, so one unknown name returns false and leaves
// the pose as it was. An empty list is accepted and leaves just the default skin.
bool SkeletonPose::setSkins(const std::vector<std::string>& names) {
    std::vector<const SkeletonSkin*> skins;
    for (const std::string& name : names) {
        const SkeletonSkin* skin = data_.findSkin(name);
        if (!skin) return false;
        skins.push_back(skin);
    }
    skins_ = std::move(skins);
    updateActive();
    // The slots still point at attachments chosen under the former skins, so they are looked up
    // again. This also resets slot colours, deforms and the draw order, while bones and constraint
    // settings stay.
    setSlotsToSetupPose();
    return true;
}

const SkeletonAttachment* SkeletonPose::findAttachment(int slot,
                                                       const std::string& placeholder) const {
    // Searched from the back, so a later skin wins over an earlier one: after setSkins({body,
    // hat}) an attachment in both comes from hat. The default skin is asked last.
    for (auto it = skins_.rbegin(); it != skins_.rend(); ++it)
        if (const SkeletonAttachment* a = (*it)->find(slot, placeholder)) return a;
    const SkeletonSkin* fallback = data_.defaultSkin();
    return fallback ? fallback->find(slot, placeholder) : nullptr;
}

// The member pointer picks which of a skin's index lists to search, so one method serves IK,
// transform and path constraints. The default skin counts even when it was not set.
bool SkeletonPose::skinLists(const std::vector<int> SkeletonSkin::*list, int index) const {
    const auto has = [&](const SkeletonSkin* skin) {
        const std::vector<int>& items = skin->*list;
        return std::find(items.begin(), items.end(), index) != items.end();
    };
    if (const SkeletonSkin* fallback = data_.defaultSkin(); fallback && has(fallback)) return true;
    return std::any_of(skins_.begin(), skins_.end(), has);
}

// Runs in dependency order: first the bones, then the constraints, whose flags are read off the
// finished bone flags. It has to be called again whenever skins_ changes.
void SkeletonPose::updateActive() {
    // A skin-only bone is active while a skin lists it; so are its parents.
    for (size_t i = 0; i < bones_.size(); ++i) bones_[i].active = !data_.bones[i].skinRequired;
    const auto activate = [&](const SkeletonSkin* skin) {
        for (int bone : skin->bones)
            for (int b = bone; b >= 0 && !bones_[size_t(b)].active; b = parentOf(b))
                bones_[size_t(b)].active = true;
    };
    if (const SkeletonSkin* fallback = data_.defaultSkin()) activate(fallback);
    for (const SkeletonSkin* skin : skins_) activate(skin);
    // Bones are parent-first: an active bone under an inactive parent stays inactive.
    for (size_t i = 0; i < bones_.size(); ++i) {
        // Going upwards through the indices, the parent's flag is already final, so one pass
        // carries inactivity down a chain of any depth.
        const int parent = parentOf(int(i));
        if (parent >= 0 && !bones_[size_t(parent)].active) bones_[i].active = false;
    }
    const auto bonesActive = [&](const SkeletonConstraintBase& c) {
        // One hidden bone switches the whole constraint off; it is not applied to the remaining
        // bones alone.
        return std::all_of(c.bones.begin(), c.bones.end(), [&](int b) { return bones_[size_t(b)].active; });
    };
    for (size_t i = 0; i < ik_.size(); ++i) {
        const SkeletonIkData& d = data_.ik[i];
        ik_[i].active = (!d.skinRequired || skinLists(&SkeletonSkin::ik, int(i))) && bonesActive(d) &&
                        bones_[size_t(d.target)].active;
    }
    for (size_t i = 0; i < transforms_.size(); ++i) {
        const SkeletonTransformData& d = data_.transforms[i];
        transforms_[i].active = (!d.skinRequired || skinLists(&SkeletonSkin::transforms, int(i))) &&
                                bonesActive(d) && bones_[size_t(d.target)].active;
    }
    for (size_t i = 0; i < paths_.size(); ++i) {
        const SkeletonPathData& d = data_.paths[i];
        // The target of a path is a slot, not a bone, so the check goes through the bone that
        // carries the slot.
        paths_[i].active = (!d.skinRequired || skinLists(&SkeletonSkin::paths, int(i))) && bonesActive(d) &&
                           bones_[size_t(data_.slots[size_t(d.target)].bone)].active;
    }
    // Skins do not list physics constraints here: one runs while its bone is shown.
    for (size_t i = 0; i < physics_.size(); ++i) physics_[i].active = bonesActive(data_.physics[i]);
}

// Depends on the slot's bone alone; a visible slot may still have no attachment.
bool SkeletonPose::slotVisible(int slot) const {
    return bones_[size_t(data_.slots[size_t(slot)].bone)].active;
}

// Poses all active bones from their local values, then runs the constraints one by one, so each
// sees the result of those before it. Call it after changing the local pose, the skins or the
// constraint settings.
void SkeletonPose::updateWorldTransform() {
    for (size_t i = 0; i < bones_.size(); ++i) {
        SkeletonBonePose& b = bones_[i];
        // updateBone reads these copies and not the originals, so a change made to them for one
        // update leaves the animated pose alone and is gone at the next.
        b.ax = b.x;
        b.ay = b.y;
        b.arotation = b.rotation;
        b.ascaleX = b.scaleX;
        b.ascaleY = b.scaleY;
        b.ashearX = b.shearX;
        b.ashearY = b.shearY;
        if (b.active) updateBone(int(i));
    }
    for (const ConstraintStep& step : steps_) {
        if (!stepActive(step)) continue;
        applyStep(step);
        // Done after every step rather than once at the end, because a later constraint may read
        // or move these bones. The list is parent-first, so each bone finds its parent already
        // posed.
        for (int bone : step.descendants)
            if (bones_[size_t(bone)].active) updateBone(bone);
    }
}

bool SkeletonPose::stepActive(const ConstraintStep& step) const {
    switch (step.kind) {
        case ConstraintStep::Kind::Ik: return ik_[size_t(step.index)].active;
        case ConstraintStep::Kind::Transform: return transforms_[size_t(step.index)].active;
        case ConstraintStep::Kind::Path: return paths_[size_t(step.index)].active;
        case ConstraintStep::Kind::Physics: return physics_[size_t(step.index)].active;
    }
    return false;
}

void SkeletonPose::applyStep(const ConstraintStep& step) {
    switch (step.kind) {
        case ConstraintStep::Kind::Ik: applyIkConstraint(*this, step.index); break;
        case ConstraintStep::Kind::Transform: applyTransformConstraint(*this, step.index); break;
        case ConstraintStep::Kind::Path: applyPathConstraint(*this, step.index); break;
        case ConstraintStep::Kind::Physics: applyPhysicsConstraint(*this, step.index); break;
    }
}

// Gives the matrix that the bone's own axes are multiplied by, with its inherit mode applied. The
// position is left out, as it follows the full parent matrix in updateBone.
void SkeletonPose::parentMatrix(int index, float& a, float& b, float& c, float& d) const {
    const int parentIndex = parentOf(index);
    if (parentIndex < 0) {
        a = 1; b = 0; c = 0; d = 1;
        return;
    }
    const SkeletonBonePose& p = bones_[size_t(parentIndex)];
    const Matrix2 parent{p.a, p.b, p.c, p.d};
    BoneInherit inherit = bones_[size_t(index)].inherit;
    // Under a mirror such a bone points where the unscaled mirror sends it (see
    // updateBone): for directions, that is the no-scale matrix.
    if (inherit == BoneInherit::NoScaleOrReflection && p.a * p.d - p.b * p.c < 0)
        inherit = BoneInherit::NoScale;
    const Matrix2 m = parentMatrixFor(inherit, parent);
    a = m.a; b = m.b; c = m.c; d = m.d;
}

// Needs the parent's world transform to be up to date, which the parent-first order of its callers
// provides.
void SkeletonPose::updateBone(int index) {
    SkeletonBonePose& b = bones_[index];
    // The axes are turned separately, so that shear can change the angle between them. Rotation 30
    // with scale 2 by 1 and no shear puts the x axis at 30 degrees with length 2 and the y axis at
    // 120 degrees with length 1.
    const float rx = (b.arotation + b.ashearX) * kDegToRad;
    const float ry = (b.arotation + 90 + b.ashearY) * kDegToRad;
    const float la = std::cos(rx) * b.ascaleX, lb = std::cos(ry) * b.ascaleY;
    const float lc = std::sin(rx) * b.ascaleX, ld = std::sin(ry) * b.ascaleY;

    const int parentIndex = parentOf(index);
    if (parentIndex < 0) {
        b.a = la; b.b = lb; b.c = lc; b.d = ld;
        b.worldX = b.ax;
        b.worldY = b.ay;
        return;
    }
    const SkeletonBonePose& p = bones_[parentIndex];
    // Uses the parent's full matrix whatever the inherit mode is, so a bone that ignores scale or
    // rotation still stays attached to its place on the parent.
    b.worldX = p.a * b.ax + p.b * b.ay + p.worldX;
    b.worldY = p.c * b.ax + p.d * b.ay + p.worldY;
    if (b.inherit == BoneInherit::NoScaleOrReflection && p.a * p.d - p.b * p.c < 0) {
        // Subtracting the bone's own angle makes it turn the other way: under a parent whose x
        // axis is mirrored to 180 degrees, a rotation of 30 points to 150. The y axis then follows
        // at the unchanged angle between the axes, 240 degrees here, which is a turn and not a
        // flip.
        const float mirrored = std::atan2(p.c, p.a) - rx;
        const float between = ry - rx;  // the bone's own angle from x axis to y axis
        b.a = std::cos(mirrored) * b.ascaleX;
        b.c = std::sin(mirrored) * b.ascaleX;
        b.b = std::cos(mirrored + between) * b.ascaleY;
        b.d = std::sin(mirrored + between) * b.ascaleY;
        return;
    }
    const Matrix2 m = parentMatrixFor(b.inherit, {p.a, p.b, p.c, p.d});
    // Parent matrix times local matrix, in that order: the bone's axes are first set by its own
    // values and then carried by the parent.
    b.a = m.a * la + m.b * lc;
    b.b = m.a * lb + m.b * ld;
    b.c = m.c * la + m.d * lc;
    b.d = m.c * lb + m.d * ld;
}

}  // namespace engine
