// SkeletonAnimationReader.cpp — timelines from keys, with 3.x and 4.x curves.
//
// 4.x beziers are written in absolute units (seconds, value units) per channel. They
// are turned into the 3.x fraction form by mapping the segment's (time, value) box
// onto the unit square, which is an affine change of coordinates and so leaves the
// sampled curve unchanged.
#include "engine/skeleton/SkeletonAnimationReader.h"

#include <cmath>
#include <vector>

#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/DrawOrderTimeline.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SlotAttachmentTimeline.h"
#include "engine/skeleton/SlotColorTimeline.h"

namespace engine {

using namespace skeleton_json;

namespace {

constexpr int kMaxDepthForKeyTimes = 8;

void angle3x(const Json& k, float* out, float, const std::string& w) { out[0] = number(k, "angle", 0, w); }
void angle4x(const Json& k, float* out, float, const std::string& w) {
    out[0] = number(k, "value", number(k, "angle", 0, w), w);
}
void pairFrom0(const Json& k, float* out, float s, const std::string& w) {
    out[0] = number(k, "x", 0, w) * s;
    out[1] = number(k, "y", 0, w) * s;
}
void pairFrom1(const Json& k, float* out, float, const std::string& w) {
    out[0] = number(k, "x", 1, w);
    out[1] = number(k, "y", 1, w);
}
void valueFrom0(const Json& k, float* out, float s, const std::string& w) { out[0] = number(k, "value", 0, w) * s; }
void valueFrom1(const Json& k, float* out, float, const std::string& w) { out[0] = number(k, "value", 1, w); }
void rgbaOf(const char* key, const Json& k, float* out, int count, const std::string& w) {
    const SkeletonColor c = color(k, key, {}, w);
    const float all[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < count; ++i) out[i] = all[i];
}
void colorRGBA(const Json& k, float* out, float, const std::string& w) { rgbaOf("color", k, out, 4, w); }
void colorRGB(const Json& k, float* out, float, const std::string& w) { rgbaOf("color", k, out, 3, w); }
void lightRGBA(const Json& k, float* out, float, const std::string& w) { rgbaOf("light", k, out, 4, w); }
void lightRGB(const Json& k, float* out, float, const std::string& w) { rgbaOf("light", k, out, 3, w); }
void alphaValue(const Json& k, float* out, float, const std::string& w) { out[0] = number(k, "value", 1, w); }

struct BoneTimelineKind {
    const char* name;
    int channels;
    std::array<BoneProperty, 2> properties;
    bool scaled;   // values are lengths
};

const BoneTimelineKind kBoneKinds[] = {
    {"rotate", 1, {BoneProperty::Rotation, BoneProperty::Rotation}, false},
    {"translate", 2, {BoneProperty::X, BoneProperty::Y}, true},
    {"scale", 2, {BoneProperty::ScaleX, BoneProperty::ScaleY}, false},
    {"shear", 2, {BoneProperty::ShearX, BoneProperty::ShearY}, false},
    {"translatex", 1, {BoneProperty::X, BoneProperty::X}, true},
    {"translatey", 1, {BoneProperty::Y, BoneProperty::Y}, true},
    {"scalex", 1, {BoneProperty::ScaleX, BoneProperty::ScaleX}, false},
    {"scaley", 1, {BoneProperty::ScaleY, BoneProperty::ScaleY}, false},
    {"shearx", 1, {BoneProperty::ShearX, BoneProperty::ShearX}, false},
    {"sheary", 1, {BoneProperty::ShearY, BoneProperty::ShearY}, false},
};

struct SlotColorKind {
    const char* name;
    std::vector<int> channels;
    void (*values)(const Json&, float*, float, const std::string&);
};

const SlotColorKind kSlotColorKinds[] = {
    {"color", {0, 1, 2, 3}, colorRGBA},   {"rgba", {0, 1, 2, 3}, colorRGBA},
    {"twoColor", {0, 1, 2, 3}, lightRGBA}, {"rgba2", {0, 1, 2, 3}, lightRGBA},
    {"rgb", {0, 1, 2}, colorRGB},          {"rgb2", {0, 1, 2}, lightRGB},
    {"alpha", {3}, alphaValue},
};

}  // namespace

std::unique_ptr<SkeletonAnimation> SkeletonAnimationReader::read(const std::string& name,
                                                                 const Json& json) {
    const std::string where = "animations." + name;
    requireObject(json, where);
    auto animation = std::make_unique<SkeletonAnimation>(name);
    for (const auto& [section, value] : json.items()) {
        if (section == "bones") readBoneTimelines(*animation, value, where + ".bones");
        else if (section == "slots") readSlotTimelines(*animation, value, where + ".slots");
        else if (section == "drawOrder" || section == "draworder")
            readDrawOrder(*animation, value, where + "." + section);
        else extendByKeyTimes(*animation, value, 0);
    }
    return animation;
}

void SkeletonAnimationReader::readBoneTimelines(SkeletonAnimation& animation, const Json& bones,
                                                const std::string& where) {
    requireObject(bones, where);
    for (const auto& [boneName, timelines] : bones.items()) {
        const std::string boneWhere = where + "." + boneName;
        const int bone = data_.findBone(boneName);
        if (bone < 0) fail("bone '" + boneName + "' not found", boneWhere);
        requireObject(timelines, boneWhere);
        for (const auto& [type, keys] : timelines.items()) {
            const BoneTimelineKind* kind = nullptr;
            for (const auto& k : kBoneKinds)
                if (type == k.name) kind = &k;
            if (!kind) {
                extendByKeyTimes(animation, keys, 0);
                continue;
            }
            ValueReader values = kind->channels == 2
                                     ? (kind->properties[0] == BoneProperty::ScaleX ? pairFrom1 : pairFrom0)
                                     : (kind->properties[0] == BoneProperty::Rotation
                                            ? (version4_ ? angle4x : angle3x)
                                            : (kind->properties[0] == BoneProperty::ScaleX ||
                                                       kind->properties[0] == BoneProperty::ScaleY
                                                   ? valueFrom1
                                                   : valueFrom0));
            auto frames = readKeys(keys, kind->channels, values, kind->scaled ? scale_ : 1,
                                   boneWhere + "." + type);
            if (frames.keyCount() == 0) continue;
            const bool wrap = kind->properties[0] == BoneProperty::Rotation && !version4_;
            animation.addTimeline(
                std::make_unique<BoneTimeline>(bone, kind->properties, std::move(frames), wrap));
        }
    }
}

void SkeletonAnimationReader::readSlotTimelines(SkeletonAnimation& animation, const Json& slots,
                                                const std::string& where) {
    requireObject(slots, where);
    for (const auto& [slotName, timelines] : slots.items()) {
        const std::string slotWhere = where + "." + slotName;
        const int slot = data_.findSlot(slotName);
        if (slot < 0) fail("slot '" + slotName + "' not found", slotWhere);
        requireObject(timelines, slotWhere);
        for (const auto& [type, keys] : timelines.items()) {
            const std::string keysWhere = slotWhere + "." + type;
            if (type == "attachment") {
                auto timeline = std::make_unique<SlotAttachmentTimeline>(slot);
                float previous = -1e30f;
                for (const Json& key : requireArray(keys, keysWhere)) {
                    previous = keyTime(key, previous, keysWhere);
                    timeline->addKey(previous, text(key, "name", "", keysWhere));
                }
                animation.addTimeline(std::move(timeline));
                continue;
            }
            const SlotColorKind* kind = nullptr;
            for (const auto& k : kSlotColorKinds)
                if (type == k.name) kind = &k;
            if (!kind) {
                extendByKeyTimes(animation, keys, 0);
                continue;
            }
            auto frames = readKeys(keys, int(kind->channels.size()), kind->values, 1, keysWhere);
            if (frames.keyCount() == 0) continue;
            animation.addTimeline(
                std::make_unique<SlotColorTimeline>(slot, kind->channels, std::move(frames)));
        }
    }
}

void SkeletonAnimationReader::readDrawOrder(SkeletonAnimation& animation, const Json& keys,
                                            const std::string& where) {
    auto timeline = std::make_unique<DrawOrderTimeline>();
    const int slotCount = int(data_.slots.size());
    float previous = -1e30f;
    for (const Json& key : requireArray(keys, where)) {
        previous = keyTime(key, previous, where);
        std::vector<std::pair<int, int>> offsets;
        if (const Json* list = member(key, "offsets", where)) {
            for (const Json& entry : requireArray(*list, where + ".offsets")) {
                const std::string slotName = text(entry, "slot", "", where);
                const int slot = data_.findSlot(slotName);
                if (slot < 0) fail("slot '" + slotName + "' not found", where + ".offsets");
                offsets.emplace_back(slot, integer(entry, "offset", 0, -slotCount, slotCount, where));
            }
        }
        std::vector<int> order;
        if (!offsets.empty()) {
            order = DrawOrderTimeline::orderFromOffsets(slotCount, offsets);
            if (order.empty()) fail("draw order offsets do not form an order", where);
        }
        timeline->addKey(previous, std::move(order));
    }
    animation.addTimeline(std::move(timeline));
}

float SkeletonAnimationReader::keyTime(const Json& key, float previous,
                                       const std::string& where) const {
    requireObject(key, where);
    const float time = number(key, "time", 0, where);
    if (time < previous) fail("keys out of time order", where);
    return time;
}

SkeletonKeyframes SkeletonAnimationReader::readKeys(const Json& keys, int channels,
                                                    ValueReader values, float scale,
                                                    const std::string& where) const {
    requireArray(keys, where);
    SkeletonKeyframes frames(channels);
    float previous = -1e30f;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string keyWhere = where + "[" + std::to_string(i) + "]";
        previous = keyTime(keys[i], previous, keyWhere);
        float v[4] = {0, 0, 0, 0};
        values(keys[i], v, scale, keyWhere);
        const SkeletonCurve c = version4_ ? SkeletonCurve::linear() : curve3x(keys[i], keyWhere);
        const SkeletonCurve curves[4] = {c, c, c, c};
        frames.addKey(previous, v, curves);
    }
    if (!version4_) return frames;
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const std::string keyWhere = where + "[" + std::to_string(i) + "]";
        if (const Json* curve = member(keys[i], "curve", keyWhere)) curves4x(frames, int(i), *curve, keyWhere);
    }
    return frames;
}

SkeletonCurve SkeletonAnimationReader::curve3x(const Json& key, const std::string& where) const {
    const Json* curve = member(key, "curve", where);
    if (!curve) return SkeletonCurve::linear();
    if (curve->is_string())
        return curve->get<std::string>() == "linear" ? SkeletonCurve::linear() : SkeletonCurve::stepped();
    if (curve->is_number())  // 3.8: the four numbers spread over curve, c2, c3, c4
        return SkeletonCurve::bezier(number(*curve, where + ".curve"), number(key, "c2", 0, where),
                                     number(key, "c3", 1, where), number(key, "c4", 1, where));
    requireArray(*curve, where + ".curve");
    if (curve->size() != 4) fail("bezier curve needs 4 numbers", where + ".curve");
    return SkeletonCurve::bezier(number((*curve)[0], where), number((*curve)[1], where),
                                 number((*curve)[2], where), number((*curve)[3], where));
}

void SkeletonAnimationReader::curves4x(SkeletonKeyframes& frames, int key, const Json& curve,
                                       const std::string& where) const {
    const int channels = frames.channels();
    if (curve.is_string()) {
        for (int c = 0; c < channels; ++c) frames.setCurve(key, c, SkeletonCurve::stepped());
        return;
    }
    requireArray(curve, where + ".curve");
    if (curve.size() < size_t(channels) * 4) fail("bezier curve needs 4 numbers per value", where + ".curve");
    const float t0 = frames.time(key), t1 = frames.time(key + 1);
    for (int c = 0; c < channels; ++c) {
        const float v0 = frames.value(key, c), v1 = frames.value(key + 1, c);
        if (t1 <= t0 || v1 == v0) continue;  // a flat or instant segment has no shape
        const auto at = [&](int i) { return number(curve[size_t(c * 4 + i)], where + ".curve"); };
        frames.setCurve(key, c,
                        SkeletonCurve::bezier((at(0) - t0) / (t1 - t0), (at(1) - v0) / (v1 - v0),
                                              (at(2) - t0) / (t1 - t0), (at(3) - v0) / (v1 - v0)));
    }
}

void SkeletonAnimationReader::extendByKeyTimes(SkeletonAnimation& animation, const Json& json,
                                               int depth) const {
    if (depth > kMaxDepthForKeyTimes) return;
    if (json.is_object()) {
        const auto time = json.find("time");
        if (time != json.end() && time->is_number()) {
            const double t = time->get<double>();
            if (std::isfinite(t) && t < 1e9) animation.extendDuration(float(t));
        }
    }
    if (json.is_object() || json.is_array())
        for (const Json& child : json) extendByKeyTimes(animation, child, depth + 1);
}

}  // namespace engine
