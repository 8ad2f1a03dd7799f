// SkeletonAnimationReader.cpp — timelines from keys, with 3.x and 4.x curves.
//
// 4.x beziers are written in absolute units (seconds, value units) per channel. They
// are turned into the 3.x fraction form by mapping the segment's (time, value) box
// onto the unit square, which is an affine change of coordinates and so leaves the
// sampled curve unchanged.
#include "engine/skeleton/SkeletonAnimationReader.h"

#include <algorithm>

#include <cmath>
#include <vector>

#include "engine/skeleton/BoneTimeline.h"
#include "engine/skeleton/ConstraintTimelines.h"
#include "engine/skeleton/DeformTimeline.h"
#include "engine/skeleton/SequenceTimeline.h"
#include "engine/skeleton/DrawOrderTimeline.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonStructureReader.h"
#include "engine/skeleton/SlotAttachmentTimeline.h"
#include "engine/skeleton/SlotColorTimeline.h"

namespace engine {

using namespace skeleton_json;

namespace {

// Reads one animation's JSON into a SkeletonAnimation. read hands each section to a method that
// looks names up in data_, fails when one is missing, and adds a timeline for the keys it finds.
// Numeric channels go through readKeys, which is given a function that pulls the floats out of one
// key. The format version decides how curves are read: a 3.x curve stands on its own key, while a
// 4.x curve also needs the next key and is set in a second pass. Unknown sections and timeline
// types only stretch the duration.
constexpr int kMaxDepthForKeyTimes = 8;

// The scale parameter has no name because an angle does not change with the skeleton's size; it
// stays in the signature so that the function fits ValueReader.
void angle3x(const Json& k, float* out, float, const std::string& w) { out[0] = number(k, "angle", 0, w); }
// Takes value and falls back to angle when the key has no value; with neither, the angle is 0.
void angle4x(const Json& k, float* out, float, const std::string& w) {
    out[0] = number(k, "value", number(k, "angle", 0, w), w);
}
void pairFrom0(const Json& k, float* out, float s, const std::string& w) {
    out[0] = number(k, "x", 0, w) * s;
    out[1] = number(k, "y", 0, w) * s;
}
// An axis left out reads as 1, because the bone table uses this for scale; with 0, a key that
// lists only x would flatten the other axis.
void pairFrom1(const Json& k, float* out, float, const std::string& w) {
    out[0] = number(k, "x", 1, w);
    out[1] = number(k, "y", 1, w);
}
void valueFrom0(const Json& k, float* out, float s, const std::string& w) { out[0] = number(k, "value", 0, w) * s; }
void valueFrom1(const Json& k, float* out, float, const std::string& w) { out[0] = number(k, "value", 1, w); }
// Writes the first count of r, g, b, a. A count of 3 leaves alpha out, which matters to a caller
// that packs a second colour straight after the first.
void rgbaOf(const char* key, const Json& k, float* out, int count, const std::string& w) {
    const SkeletonColor c = color(k, key, {}, w);
    const float all[4] = {c.r, c.g, c.b, c.a};
    for (int i = 0; i < count; ++i) out[i] = all[i];
}
void colorRGBA(const Json& k, float* out, float, const std::string& w) { rgbaOf("color", k, out, 4, w); }
void colorRGB(const Json& k, float* out, float, const std::string& w) { rgbaOf("color", k, out, 3, w); }
// Fills seven floats: light r, g, b, a at 0 to 3 and dark r, g, b at 4 to 6, the same numbering as
// the channel lists in kSlotColorKinds.
void lightRGBA(const Json& k, float* out, float, const std::string& w) {
    rgbaOf("light", k, out, 4, w);
    rgbaOf("dark", k, out + 4, 3, w);
}
// Packs six floats without a gap, so dark starts at 3. The rgb2 row lists channels 0, 1, 2, 4, 5,
// 6, which sends float 3 to channel 4 and leaves channel 3, the light alpha, unkeyed.
void lightRGB(const Json& k, float* out, float, const std::string& w) {
    rgbaOf("light", k, out, 3, w);
    rgbaOf("dark", k, out + 3, 3, w);
}
void alphaValue(const Json& k, float* out, float, const std::string& w) { out[0] = number(k, "value", 1, w); }

// Ties a timeline name to the bone properties it moves. A one-channel row repeats its property, as
// the array always has two entries. The reader looks at properties[0] alone to choose the value
// function, so that entry also decides the defaults.
struct BoneTimelineKind {
    const char* name;
    int channels;
    std::array<BoneProperty, 2> properties;
    bool scaled;   // values are lengths
};

// Only translation is flagged as scaled; angles and scale factors keep their numbers at whatever
// size the skeleton is loaded.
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

// The channel list must have as many entries as the function writes floats: its size becomes the
// channel count given to readKeys, and the list then tells the timeline where each float belongs.
struct SlotColorKind {
    const char* name;
    std::vector<int> channels;
    void (*values)(const Json&, float*, float, const std::string&);
};

// Two names may share one layout, as color and rgba do. The alpha row writes a single float, which
// its list sends to channel 3.
const SlotColorKind kSlotColorKinds[] = {
    {"color", {0, 1, 2, 3}, colorRGBA},   {"rgba", {0, 1, 2, 3}, colorRGBA},
    {"twoColor", {0, 1, 2, 3, 4, 5, 6}, lightRGBA}, {"rgba2", {0, 1, 2, 3, 4, 5, 6}, lightRGBA},
    {"rgb", {0, 1, 2}, colorRGB},          {"rgb2", {0, 1, 2, 4, 5, 6}, lightRGB},
    {"alpha", {3}, alphaValue},
};

}  // namespace

// Each level adds its name to the where string, so an error deep in the file can report a path
// such as animations.walk.bones.hip.rotate[2].
std::unique_ptr<SkeletonAnimation> SkeletonAnimationReader::read(const std::string& name,
                                                                 const Json& json) {
    const std::string where = "animations." + name;
    requireObject(json, where);
    auto animation = std::make_unique<SkeletonAnimation>(name);
    // Timelines are added in the order the JSON yields the sections, and SkeletonAnimation::apply
    // later runs them in that order. deform and attachments share one reader; the flag tells it
    // whether a level naming the timeline type lies below the attachment.
    for (const auto& [section, value] : json.items()) {
        if (section == "bones") readBoneTimelines(*animation, value, where + ".bones");
        else if (section == "slots") readSlotTimelines(*animation, value, where + ".slots");
        else if (section == "drawOrder" || section == "draworder")
            readDrawOrder(*animation, value, where + "." + section);
        else if (section == "events") readEvents(*animation, value, where + ".events");
        else if (section == "deform") readAttachmentTimelines(*animation, value, where + ".deform", false);
        else if (section == "attachments") readAttachmentTimelines(*animation, value, where + ".attachments", true);
        else if (section == "ik") readIkTimelines(*animation, value, where + ".ik");
        else if (section == "transform") readTransformTimelines(*animation, value, where + ".transform");
        else if (section == "path" || section == "paths") readPathTimelines(*animation, value, where + "." + section);
        else if (section == "physics")
            readPhysicsTimelines(*animation, value, where + ".physics");
        else extendByKeyTimes(*animation, value, 0);
    }
    return animation;
}

// Walks bones, then the timeline types of each. An unknown bone is an error, whereas an unknown
// type merely lengthens the animation.
void SkeletonAnimationReader::readBoneTimelines(SkeletonAnimation& animation, const Json& bones,
                                                const std::string& where) {
    requireObject(bones, where);
    for (const auto& [boneName, timelines] : bones.items()) {
        const std::string boneWhere = where + "." + boneName;
        const int bone = data_.findBone(boneName);
        // The index is used right below as a valid one, so fail must not return; the other lookups
        // in these readers rely on the same thing.
        if (bone < 0) fail("bone '" + boneName + "' not found", boneWhere);
        requireObject(timelines, boneWhere);
        for (const auto& [type, keys] : timelines.items()) {
            // Inherit keys carry a mode name instead of numbers, so they cannot go through
            // readKeys and are taken out before the table is searched.
            if (type == "inherit") {
                readInherit(animation, bone, keys, boneWhere + ".inherit");
                continue;
            }
            const BoneTimelineKind* kind = nullptr;
            for (const auto& k : kBoneKinds)
                if (type == k.name) kind = &k;
            if (!kind) {
                extendByKeyTimes(animation, keys, 0);
                continue;
            }
            // Picks the field names and defaults. Scale rows fall back to 1 and the rest to 0, and
            // rotate also depends on the version. A lone scaley therefore ends at valueFrom1, and
            // a lone sheary at valueFrom0.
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
            // A timeline without keys is dropped. If it were added, the animation would count the
            // property as keyed, and resetWhatIsNotIn would no longer move it back to setup when
            // this animation comes next.
            if (frames.keyCount() == 0) continue;
            const bool wrap = kind->properties[0] == BoneProperty::Rotation && !version4_;
            animation.addTimeline(
                std::make_unique<BoneTimeline>(bone, kind->properties, std::move(frames), wrap));
        }
    }
}

// Reads a mode name per key, normal when there is none, and rejects names that inheritModeNamed
// does not know. No curve is read, since two modes have nothing between them to blend.
void SkeletonAnimationReader::readInherit(SkeletonAnimation& animation, int bone, const Json& keys,
                                          const std::string& where) {
    auto timeline = std::make_unique<BoneInheritTimeline>(bone);
    // Low enough that the first key passes the order check in keyTime even with a negative time.
    float previous = -1e30f;
    for (const Json& key : requireArray(keys, where)) {
        previous = keyTime(key, previous, where);
        const std::string name = text(key, "inherit", "normal", where);
        BoneInherit inherit;
        if (!inheritModeNamed(name, inherit)) fail("unknown inherit mode '" + name + "'", where);
        timeline->addKey(previous, inherit);
    }
    animation.addTimeline(std::move(timeline));
}

// The same walk as for bones, with two sorts of content: attachment keys hold a name, colour keys
// hold floats that readKeys can take.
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
                // The attachment name is stored as text and is not looked up here, so a name that
                // matches nothing gets past the reader. The slot name, by contrast, has to exist.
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
            // Taking the channel count from the row keeps the frames in step with the channel list
            // handed to the timeline below.
            auto frames = readKeys(keys, int(kind->channels.size()), kind->values, 1, keysWhere);
            if (frames.keyCount() == 0) continue;
            animation.addTimeline(
                std::make_unique<SlotColorTimeline>(slot, kind->channels, std::move(frames)));
        }
    }
}

// Turns each key's slot offsets into a complete order while loading, so playback has only to copy
// it. The pairs must be listed in ascending setup order, each slot once, or orderFromOffsets
// refuses them.
void SkeletonAnimationReader::readDrawOrder(SkeletonAnimation& animation, const Json& keys,
                                            const std::string& where) {
    auto timeline = std::make_unique<DrawOrderTimeline>();
    const int slotCount = int(data_.slots.size());
    float previous = -1e30f;
    for (const Json& key : requireArray(keys, where)) {
        previous = keyTime(key, previous, where);
        std::vector<std::pair<int, int>> offsets;
        // A key without offsets is valid: its order stays empty, which the timeline takes as the
        // setup order.
        if (const Json* list = member(key, "offsets", where)) {
            for (const Json& entry : requireArray(*list, where + ".offsets")) {
                const std::string slotName = text(entry, "slot", "", where);
                const int slot = data_.findSlot(slotName);
                if (slot < 0) fail("slot '" + slotName + "' not found", where + ".offsets");
                // The range only rejects offsets that could never fit; whether the target place
                // exists and is free is checked in orderFromOffsets.
                offsets.emplace_back(slot, integer(entry, "offset", 0, -slotCount, slotCount, where));
            }
        }
        // An empty order has two meanings: setup order in a key, failure when returned by
        // orderFromOffsets. Calling it only when there are offsets keeps them apart, so a
        // malformed key is reported and not played as the setup order.
        std::vector<int> order;
        if (!offsets.empty()) {
            order = DrawOrderTimeline::orderFromOffsets(slotCount, offsets);
            if (order.empty()) fail("draw order offsets do not form an order", where);
        }
        timeline->addKey(previous, std::move(order));
    }
    animation.addTimeline(std::move(timeline));
}

// Builds events complete with their payloads, so nothing has to be looked up when they fire. They
// are added in file order, and events at the same time keep that order.
void SkeletonAnimationReader::readEvents(SkeletonAnimation& animation, const Json& keys,
                                         const std::string& where) {
    float previous = -1e30f;
    for (const Json& key : requireArray(keys, where)) {
        previous = keyTime(key, previous, where);
        const std::string name = text(key, "name", "", where);
        const SkeletonEventData* data = data_.findEvent(name);
        if (!data) fail("event '" + name + "' not found", where);
        SkeletonEvent e;
        e.name = name;
        e.time = previous;
        // Each payload defaults to the event's definition. If the definition has int 5 and the key
        // gives only a float, the event carries 5 with the key's float.
        e.intValue = integer(key, "int", data->intValue, -(1 << 30), 1 << 30, where);
        e.floatValue = number(key, "float", data->floatValue, where);
        e.stringValue = text(key, "string", data->stringValue, where);
        e.volume = number(key, "volume", data->volume, where);
        e.balance = number(key, "balance", data->balance, where);
        animation.addEvent(std::move(e));
    }
}

// Goes down through skin, slot and attachment, and one level further to the timeline type when
// nested is true. Without nesting, the value below the attachment is already the array of deform
// keys.
void SkeletonAnimationReader::readAttachmentTimelines(SkeletonAnimation& animation, const Json& skins,
                                                      const std::string& where, bool nested) {
    requireObject(skins, where);
    for (const auto& [skinName, slots] : skins.items()) {
        const SkeletonSkin* skin = data_.findSkin(skinName);
        if (!skin) fail("skin '" + skinName + "' not found", where + "." + skinName);
        for (const auto& [slotName, attachments] : requireObject(slots, where + "." + skinName).items()) {
            const std::string slotWhere = where + "." + skinName + "." + slotName;
            const int slot = data_.findSlot(slotName);
            if (slot < 0) fail("slot '" + slotName + "' not found", slotWhere);
            for (const auto& [attachmentName, json] : requireObject(attachments, slotWhere).items()) {
                const std::string keysWhere = slotWhere + "." + attachmentName;
                // The timelines made below keep this pointer and do not copy the attachment, so it
                // must stay at the same address for as long as the animation is played.
                const SkeletonAttachment* attachment = skin->find(slot, attachmentName);
                if (!attachment) fail("attachment '" + attachmentName + "' not found", keysWhere);
                if (!nested) {
                    readDeform(animation, slot, *attachment, json, keysWhere);
                    continue;
                }
                for (const auto& [type, keys] : requireObject(json, keysWhere).items()) {
                    if (type == "deform") readDeform(animation, slot, *attachment, keys, keysWhere + ".deform");
                    else if (type == "sequence") readSequence(animation, slot, *attachment, keys, keysWhere + ".sequence");
                    else extendByKeyTimes(animation, keys, 0);
                }
            }
        }
    }
}

// Expands each key to one offset per movable float, then, for 4.x, goes over the keys again to set
// the curves, which need the time of the following key.
void SkeletonAnimationReader::readDeform(SkeletonAnimation& animation, int slot,
                                         const SkeletonAttachment& attachment, const Json& keys,
                                         const std::string& where) {
    // A weighted attachment stores three floats for each bone of a vertex, and two of them can
    // move: 12 stored floats give 12 / 3 * 2 = 8 offsets.
    const int floats = attachment.weighted ? int(attachment.vertices.size() / 3 * 2) : int(attachment.vertices.size());
    auto timeline = std::make_unique<DeformTimeline>(slot, &attachment, floats);
    float previous = -1e30f;
    requireArray(keys, where);
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string keyWhere = where + "[" + std::to_string(i) + "]";
        previous = keyTime(keys[i], previous, keyWhere);
        // Starts at zero because a key may list only the stretch that moves: offset 4 with two
        // numbers sets entries 4 and 5. A key without vertices keeps all zeros, which is the
        // attachment's own shape.
        std::vector<float> offsets(size_t(floats), 0.0f);
        if (const Json* vertices = member(keys[i], "vertices", keyWhere)) {
            // The upper bound matters to the size check below: with start at most floats, the
            // difference cannot be negative and turn into a huge size_t.
            const int start = integer(keys[i], "offset", 0, 0, floats, keyWhere);
            requireArray(*vertices, keyWhere + ".vertices");
            if (vertices->size() > size_t(floats - start)) fail("more deform offsets than vertex floats", keyWhere);
            for (size_t v = 0; v < vertices->size(); ++v)
                offsets[size_t(start) + v] = number((*vertices)[v], keyWhere + ".vertices") * scale_;
        }
        // For 4.x the linear curve is provisional. The next key's time is not known yet, so the
        // loop below replaces it where the key has a curve.
        timeline->addKey(previous, std::move(offsets), version4_ ? SkeletonCurve::linear() : curve3x(keys[i], keyWhere));
    }
    if (version4_) {
        // 4.x deform curves run from 0 to 1 in value: only the times need mapping.
        for (size_t i = 0; i + 1 < keys.size(); ++i) {
            const std::string keyWhere = where + "[" + std::to_string(i) + "]";
            const Json* curve = member(keys[i], "curve", keyWhere);
            if (!curve) continue;
            if (curve->is_string()) {
                timeline->setCurve(int(i), SkeletonCurve::stepped());
                continue;
            }
            requireArray(*curve, keyWhere + ".curve");
            if (curve->size() < 4) fail("bezier curve needs 4 numbers per value", keyWhere + ".curve");
            const float t0 = timeline->time(int(i)), t1 = timeline->time(int(i) + 1);
            // Two keys at the same time leave no width to divide by, so the segment keeps its
            // linear curve.
            if (t1 <= t0) continue;
            const auto at = [&](size_t k) { return number((*curve)[k], keyWhere + ".curve"); };
            // Times are mapped to fractions of the segment: between keys at 1 and 3 seconds, a
            // control point at 1.5 becomes (1.5 - 1) / 2 = 0.25. The value coordinates pass
            // through as they are.
            timeline->setCurve(int(i), SkeletonCurve::bezier((at(0) - t0) / (t1 - t0), at(1),
                                                             (at(2) - t0) / (t1 - t0), at(3)));
        }
    }
    if (timeline->keyCount() > 0) animation.addTimeline(std::move(timeline));
}

// Reads stepped keys that each start a playback mode. They hold no curve, and the frame itself is
// worked out during playback, when the attachment's frame count is at hand.
void SkeletonAnimationReader::readSequence(SkeletonAnimation& animation, int slot,
                                           const SkeletonAttachment& attachment, const Json& keys,
                                           const std::string& where) {
    static const std::pair<const char*, SequenceTimeline::Mode> kModes[] = {
        {"hold", SequenceTimeline::Mode::Hold},
        {"once", SequenceTimeline::Mode::Once},
        {"loop", SequenceTimeline::Mode::Loop},
        {"pingpong", SequenceTimeline::Mode::PingPong},
        {"onceReverse", SequenceTimeline::Mode::OnceReverse},
        {"loopReverse", SequenceTimeline::Mode::LoopReverse},
        {"pingpongReverse", SequenceTimeline::Mode::PingPongReverse},
    };
    auto timeline = std::make_unique<SequenceTimeline>(slot, &attachment);
    float previous = -1e30f;
    for (const Json& key : requireArray(keys, where)) {
        previous = keyTime(key, previous, where);
        const std::string modeName = text(key, "mode", "hold", where);
        // A mode name that is not in the table leaves the key on Hold, without an error.
        SequenceTimeline::Mode mode = SequenceTimeline::Mode::Hold;
        for (const auto& [name, m] : kModes)
            if (modeName == name) mode = m;
        // The index may lie beyond the last frame, since frameAt wraps or clamps it, but it must
        // not be negative: the remainder in the loop modes would then be negative too. A delay of
        // 0 stays on the starting frame.
        timeline->addKey(previous, mode, integer(key, "index", 0, 0, 1 << 16, where), number(key, "delay", 0, where));
    }
    animation.addTimeline(std::move(timeline));
}

namespace {
// Softness is a length and takes the skeleton scale; the mix is a plain factor and does not.
void ikValues(const Json& k, float* out, float scale, const std::string& w) {
    out[0] = number(k, "mix", 1, w);
    out[1] = number(k, "softness", 0, w) * scale;
}
// Accepts both the split fields and the older combined ones. Order matters: out[1] and out[3] must
// be written before the y values that fall back on them. A key with only mixX 0.5 gets 0.5 for y
// too, while translateMix 0.3 alone sets both to 0.3.
void transformValues(const Json& k, float* out, float, const std::string& w) {
    out[0] = number(k, "mixRotate", number(k, "rotateMix", 1, w), w);
    out[1] = number(k, "mixX", number(k, "translateMix", 1, w), w);
    out[2] = number(k, "mixY", number(k, "translateMix", out[1], w), w);
    out[3] = number(k, "mixScaleX", number(k, "scaleMix", 1, w), w);
    out[4] = number(k, "mixScaleY", number(k, "scaleMix", out[3], w), w);
    out[5] = number(k, "mixShearY", number(k, "shearMix", 1, w), w);
}
// Follows the same fallbacks as the transform mixes for rotation and translation, and likewise
// needs out[1] before out[2].
void pathMixValues(const Json& k, float* out, float, const std::string& w) {
    out[0] = number(k, "mixRotate", number(k, "rotateMix", 1, w), w);
    out[1] = number(k, "mixX", number(k, "translateMix", 1, w), w);
    out[2] = number(k, "mixY", number(k, "translateMix", out[1], w), w);
}
// Reads value first and position when there is none. The caller chooses the factor, because a
// position is a length only in some path modes.
void pathPositionValue(const Json& k, float* out, float scale, const std::string& w) {
    out[0] = number(k, "value", number(k, "position", 0, w), w) * scale;
}
void pathSpacingValue(const Json& k, float* out, float scale, const std::string& w) {
    out[0] = number(k, "value", number(k, "spacing", 0, w), w) * scale;
}
void physicsValue(const Json& k, float* out, float scale, const std::string& w) {
    out[0] = number(k, "value", 0, w) * scale;
}
}  // namespace

// Splits each key in two: mix and softness become curved channels, while the bend direction and
// the two switches go into a parallel list.
void SkeletonAnimationReader::readIkTimelines(SkeletonAnimation& animation, const Json& json,
                                              const std::string& where) {
    for (const auto& [name, keys] : requireObject(json, where).items()) {
        const int index = data_.findIk(name);
        if (index < 0) fail("IK constraint '" + name + "' not found", where);
        const std::string keysWhere = where + "." + name;
        auto frames = readKeys(keys, 2, ikValues, scale_, keysWhere);
        if (frames.keyCount() == 0) continue;
        // There must be one entry per keyframe, in the same order. Both passes go over the same
        // array, and readKeys has already checked that it is an array of objects. Bend direction
        // is kept as a sign, 1 or -1.
        std::vector<IkTimeline::Flags> flags;
        for (const Json& key : keys)
            flags.push_back({flag(key, "bendPositive", true, keysWhere) ? 1 : -1,
                             flag(key, "compress", false, keysWhere), flag(key, "stretch", false, keysWhere)});
        animation.addTimeline(std::make_unique<IkTimeline>(index, std::move(frames), std::move(flags)));
    }
}

// Each constraint has a single key list with no level for timeline types, so six mixes are read
// together and share their key times. Mixes are factors, hence the scale of 1.
void SkeletonAnimationReader::readTransformTimelines(SkeletonAnimation& animation, const Json& json,
                                                     const std::string& where) {
    for (const auto& [name, keys] : requireObject(json, where).items()) {
        const int index = data_.findTransform(name);
        if (index < 0) fail("transform constraint '" + name + "' not found", where);
        auto frames = readKeys(keys, 6, transformValues, 1, where + "." + name);
        if (frames.keyCount() == 0) continue;
        animation.addTimeline(std::make_unique<ConstraintValuesTimeline>(
            ConstraintValuesTimeline::Target::Transform, index, ConstraintValuesTimeline::transformMixes(),
            std::move(frames)));
    }
}

// A path constraint has up to three separate timelines, for position, spacing and mix, and each
// needs its own value function and field list.
void SkeletonAnimationReader::readPathTimelines(SkeletonAnimation& animation, const Json& json,
                                                const std::string& where) {
    for (const auto& [name, timelines] : requireObject(json, where).items()) {
        const int index = data_.findPath(name);
        if (index < 0) fail("path constraint '" + name + "' not found", where);
        const SkeletonPathData& path = data_.paths[size_t(index)];
        // Whether a number is a length depends on the constraint's setup modes and not on the key.
        // With a scale of 0.5, a position of 100 becomes 50 in Fixed mode and stays 100 in the
        // others.
        const bool positionScaled = path.positionMode == PathPositionMode::Fixed;
        const bool spacingScaled =
            path.spacingMode == PathSpacingMode::Length || path.spacingMode == PathSpacingMode::Fixed;
        for (const auto& [type, keys] : requireObject(timelines, where + "." + name).items()) {
            const std::string keysWhere = where + "." + name + "." + type;
            std::vector<int> fields;
            // A placeholder, since the channel count differs by type; each branch that goes on to
            // add a timeline assigns new frames first.
            SkeletonKeyframes frames(1);
            if (type == "position") {
                fields = ConstraintValuesTimeline::pathPosition();
                frames = readKeys(keys, 1, pathPositionValue, positionScaled ? scale_ : 1, keysWhere);
            } else if (type == "spacing") {
                fields = ConstraintValuesTimeline::pathSpacing();
                frames = readKeys(keys, 1, pathSpacingValue, spacingScaled ? scale_ : 1, keysWhere);
            } else if (type == "mix") {
                fields = ConstraintValuesTimeline::pathMixes();
                frames = readKeys(keys, 3, pathMixValues, 1, keysWhere);
            } else {
                extendByKeyTimes(animation, keys, 0);
                continue;
            }
            if (frames.keyCount() == 0) continue;
            animation.addTimeline(std::make_unique<ConstraintValuesTimeline>(
                ConstraintValuesTimeline::Target::Path, index, std::move(fields), std::move(frames)));
        }
    }
}

// Resolves the name to one or more constraint indices first, then reads the keys once for each. An
// empty name stands for all the physics constraints of the skeleton, so with three of them the
// list is 0, 1, 2.
void SkeletonAnimationReader::readPhysicsTimelines(SkeletonAnimation& animation, const Json& json,
                                                   const std::string& where) {
    for (const auto& [name, timelines] : requireObject(json, where).items()) {
        std::vector<int> constraints;
        if (name.empty()) {
            for (size_t i = 0; i < data_.physics.size(); ++i) constraints.push_back(int(i));
        } else {
            // A named copy: clang 14 (the wasm build's) cannot capture a structured binding.
            const std::string& wanted = name;
            const auto found =
                std::find_if(data_.physics.begin(), data_.physics.end(),
                             [&](const SkeletonPhysicsData& p) { return p.name == wanted; });
            if (found == data_.physics.end())
                fail("physics constraint '" + name + "' not found", where);
            constraints.push_back(int(found - data_.physics.begin()));
        }
        for (const auto& [type, keys] : requireObject(timelines, where + "." + name).items()) {
            // A reset is something that happens when playback passes it, not a value to sample, so
            // it is stored on the animation and not in a timeline. Under an empty name one key
            // with -1 covers all constraints, so the list is not walked.
            if (type == "reset") {
                float last = 0;
                for (const Json& key : requireArray(keys, where + "." + name + ".reset")) {
                    last = keyTime(key, last, where + "." + name + ".reset");
                    animation.addPhysicsReset(last, name.empty() ? -1 : constraints.front());
                }
                continue;
            }
            // An empty field list means that the type is no known setting, and its keys count only
            // towards the duration.
            const std::vector<int> field = ConstraintValuesTimeline::physicsSetting(type);
            if (field.empty()) {
                extendByKeyTimes(animation, keys, 0);
                continue;
            }
            // Wind and gravity are accelerations in skeleton units.
            const float scale = type == "wind" || type == "gravity" ? scale_ : 1;
            // The keys are parsed again for each constraint because every timeline takes over its
            // own frames.
            for (int index : constraints) {
                SkeletonKeyframes frames =
                    readKeys(keys, 1, physicsValue, scale, where + "." + name + "." + type);
                // The same keys are read on each turn, so if they are empty once they are empty
                // for all, and the loop can end.
                if (frames.keyCount() == 0) break;
                animation.addTimeline(std::make_unique<ConstraintValuesTimeline>(
                    ConstraintValuesTimeline::Target::Physics, index, field, std::move(frames)));
            }
        }
    }
}

// Checks one key against the one before and returns its time for the next call. Equal times pass,
// so 0, 0.5, 0.5 is accepted and 0, 0.5, 0.4 fails. A missing time counts as 0 and is therefore
// out of order after any positive one. Timelines search their keys by time and depend on this
// check.
float SkeletonAnimationReader::keyTime(const Json& key, float previous,
                                       const std::string& where) const {
    requireObject(key, where);
    const float time = number(key, "time", 0, where);
    if (time < previous) fail("keys out of time order", where);
    return time;
}

// Works in two passes. The first stores times and values, with the 3.x curve of each key; the
// second, for 4.x, sets the curves once both ends of every segment are stored.
SkeletonKeyframes SkeletonAnimationReader::readKeys(const Json& keys, int channels,
                                                    ValueReader values, float scale,
                                                    const std::string& where) const {
    requireArray(keys, where);
    SkeletonKeyframes frames(channels);
    float previous = -1e30f;
    for (size_t i = 0; i < keys.size(); ++i) {
        const std::string keyWhere = where + "[" + std::to_string(i) + "]";
        previous = keyTime(keys[i], previous, keyWhere);
        // Room for eight channels; the widest caller uses seven. A value function that writes more
        // would overrun this array, so it and the curves below must grow together.
        float v[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        values(keys[i], v, scale, keyWhere);
        const SkeletonCurve c = version4_ ? SkeletonCurve::linear() : curve3x(keys[i], keyWhere);
        // A 3.x key has one curve for all its channels, so it is repeated; only 4.x gives each
        // channel its own.
        const SkeletonCurve curves[8] = {c, c, c, c, c, c, c, c};
        frames.addKey(previous, v, curves);
    }
    if (!version4_) return frames;
    // The last key starts no segment, so its curve is not read. Writing the test as i + 1 also
    // keeps an empty array from wrapping round, as size() - 1 would.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
        const std::string keyWhere = where + "[" + std::to_string(i) + "]";
        if (const Json* curve = member(keys[i], "curve", keyWhere)) curves4x(frames, int(i), *curve, keyWhere);
    }
    return frames;
}

// Accepts the forms a 3.x curve can take: absent, a string, a number with c2 to c4 beside it, or
// an array of four. These are fractions of the segment already, so neither neighbour's time nor
// value is needed.
SkeletonCurve SkeletonAnimationReader::curve3x(const Json& key, const std::string& where) const {
    const Json* curve = member(key, "curve", where);
    if (!curve) return SkeletonCurve::linear();
    if (curve->is_string())
        return curve->get<std::string>() == "linear" ? SkeletonCurve::linear() : SkeletonCurve::stepped();
    // The three side fields have defaults, so a key with curve 0.25 and c3 0.75 gives the points
    // (0.25, 0) and (0.75, 1).
    if (curve->is_number())  // 3.8: the four numbers spread over curve, c2, c3, c4
        return SkeletonCurve::bezier(number(*curve, where + ".curve"), number(key, "c2", 0, where),
                                     number(key, "c3", 1, where), number(key, "c4", 1, where));
    requireArray(*curve, where + ".curve");
    if (curve->size() != 4) fail("bezier curve needs 4 numbers", where + ".curve");
    return SkeletonCurve::bezier(number((*curve)[0], where), number((*curve)[1], where),
                                 number((*curve)[2], where), number((*curve)[3], where));
}

// Sets the curves of the segment from key to key + 1, so both must already be in frames. Channels
// lie one after another in the array, four numbers each: channel 1 uses entries 4 to 7.
void SkeletonAnimationReader::curves4x(SkeletonKeyframes& frames, int key, const Json& curve,
                                       const std::string& where) const {
    const int channels = frames.channels();
    if (curve.is_string()) {
        for (int c = 0; c < channels; ++c) frames.setCurve(key, c, SkeletonCurve::stepped());
        return;
    }
    requireArray(curve, where + ".curve");
    // Checked before any access, as the lambda below indexes the array directly. Numbers beyond
    // the needed ones are ignored.
    if (curve.size() < size_t(channels) * 4) fail("bezier curve needs 4 numbers per value", where + ".curve");
    const float t0 = frames.time(key), t1 = frames.time(key + 1);
    for (int c = 0; c < channels; ++c) {
        const float v0 = frames.value(key, c), v1 = frames.value(key + 1, c);
        // Skipping avoids a division by zero and keeps the linear curve that readKeys stored for
        // this channel; the other channels are still handled.
        if (t1 <= t0 || v1 == v0) continue;  // a flat or instant segment has no shape
        const auto at = [&](int i) { return number(curve[size_t(c * 4 + i)], where + ".curve"); };
        frames.setCurve(key, c,
                        SkeletonCurve::bezier((at(0) - t0) / (t1 - t0), (at(1) - v0) / (v1 - v0),
                                              (at(2) - t0) / (t1 - t0), (at(3) - v0) / (v1 - v0)));
    }
}

// Searches data of unknown layout for key times: any object with a numeric time counts, however it
// is nested. A list with times 2 and 3.5 raises a duration of 3 to 3.5. The depth starts at 0 and
// is capped to bound the recursion on deeply nested input.
void SkeletonAnimationReader::extendByKeyTimes(SkeletonAnimation& animation, const Json& json,
                                               int depth) const {
    if (depth > kMaxDepthForKeyTimes) return;
    if (json.is_object()) {
        const auto time = json.find("time");
        if (time != json.end() && time->is_number()) {
            // Read as a double and checked before narrowing, so that an absurd number cannot give
            // the animation an endless duration. Negative times need no test, because
            // extendDuration keeps the larger value.
            const double t = time->get<double>();
            if (std::isfinite(t) && t < 1e9) animation.extendDuration(float(t));
        }
    }
    if (json.is_object() || json.is_array())
        for (const Json& child : json) extendByKeyTimes(animation, child, depth + 1);
}

}  // namespace engine
