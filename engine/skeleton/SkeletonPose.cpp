// SkeletonPose.cpp — setup pose, skins and the bone world-transform math.
//
// The inherit modes other than normal replace the parent's 2×2 matrix by a reduced
// one before multiplying: without rotation (the parent's x axis turned back onto +x,
// reflection undone) or without scale (the parent's axes normalised, reflection kept
// or dropped). Positions always follow the full parent transform.
#include "engine/skeleton/SkeletonPose.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

struct Matrix2 {
    float a, b, c, d;
};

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

Matrix2 withoutScale(const Matrix2& p, bool keepReflection) {
    const float length = std::hypot(p.a, p.c);
    if (length <= 0) return {1, 0, 0, 1};
    const float ux = p.a / length, uy = p.c / length;
    const bool reflect = keepReflection && p.a * p.d - p.b * p.c < 0;
    return reflect ? Matrix2{ux, uy, uy, -ux} : Matrix2{ux, -uy, uy, ux};
}

Matrix2 parentMatrixFor(BoneInherit inherit, const Matrix2& p) {
    switch (inherit) {
        case BoneInherit::Normal: return p;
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
    setToSetupPose();
    updateWorldTransform();
}

void SkeletonPose::setToSetupPose() {
    setBonesToSetupPose();
    setSlotsToSetupPose();
}

void SkeletonPose::setBonesToSetupPose() {
    for (size_t i = 0; i < bones_.size(); ++i) resetBone(int(i));
}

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
}

void SkeletonPose::setSlotsToSetupPose() {
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].color = data_.slots[i].color;
        resetSlotAttachment(int(i));
    }
    resetDrawOrder();
}

void SkeletonPose::resetSlotAttachment(int slot) {
    const std::string& name = data_.slots[slot].attachment;
    slots_[slot].attachment = name.empty() ? nullptr : findAttachment(slot, name);
}

void SkeletonPose::resetDrawOrder() {
    drawOrder_.resize(slots_.size());
    for (size_t i = 0; i < drawOrder_.size(); ++i) drawOrder_[i] = int(i);
}

bool SkeletonPose::setSkin(const std::string& name) {
    const SkeletonSkin* skin = data_.findSkin(name);
    if (!skin) return false;
    skin_ = skin;
    setSlotsToSetupPose();
    return true;
}

const SkeletonAttachment* SkeletonPose::findAttachment(int slot,
                                                       const std::string& placeholder) const {
    if (skin_) {
        if (const SkeletonAttachment* a = skin_->find(slot, placeholder)) return a;
    }
    const SkeletonSkin* fallback = data_.defaultSkin();
    return fallback ? fallback->find(slot, placeholder) : nullptr;
}

void SkeletonPose::updateWorldTransform() {
    for (size_t i = 0; i < bones_.size(); ++i) updateBone(int(i));
}

void SkeletonPose::updateBone(int index) {
    SkeletonBonePose& b = bones_[index];
    const float rx = (b.rotation + b.shearX) * kDegToRad;
    const float ry = (b.rotation + 90 + b.shearY) * kDegToRad;
    const float la = std::cos(rx) * b.scaleX, lb = std::cos(ry) * b.scaleY;
    const float lc = std::sin(rx) * b.scaleX, ld = std::sin(ry) * b.scaleY;

    const int parentIndex = data_.bones[index].parent;
    if (parentIndex < 0) {
        b.a = la; b.b = lb; b.c = lc; b.d = ld;
        b.worldX = b.x;
        b.worldY = b.y;
        return;
    }
    const SkeletonBonePose& p = bones_[parentIndex];
    b.worldX = p.a * b.x + p.b * b.y + p.worldX;
    b.worldY = p.c * b.x + p.d * b.y + p.worldY;
    const Matrix2 m = parentMatrixFor(data_.bones[index].inherit, {p.a, p.b, p.c, p.d});
    b.a = m.a * la + m.b * lc;
    b.b = m.a * lb + m.b * ld;
    b.c = m.c * la + m.d * lc;
    b.d = m.c * lb + m.d * ld;
}

}  // namespace engine
