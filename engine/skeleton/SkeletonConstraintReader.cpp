// SkeletonConstraintReader.cpp — constraint definitions with their defaults.
#include "engine/skeleton/SkeletonConstraintReader.h"

#include <algorithm>
#include <cctype>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

using namespace skeleton_json;

namespace {

// Reads the ik, transform, path and physics lists and appends one record per entry to the skeleton
// data. Each reader lets readBase() fill the shared fields, then adds its own with their defaults.
// Bone and slot names are turned into indices on the spot, so bones and slots must be in the data
// before these methods run. Lengths are multiplied by the load scale, while angles, ratios and
// mixes are kept as written. A failure stops the reading, and entries appended before it stay in
// the data.
std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// Builds the place named in error messages: at("ik", 2) gives "ik[2]".
std::string at(const char* section, size_t i) { return std::string(section) + "[" + std::to_string(i) + "]"; }

// A 4.x per-axis mix, falling back to the 3.x shared one.
float mix(const Json& json, const char* key4, const char* key3, float fallback, const std::string& where) {
    // The older key's value, or the fallback, becomes the default for the newer key, so the newer
    // key wins when both are present.
    return number(json, key4, number(json, key3, fallback, where), where);
}

}  // namespace

int SkeletonConstraintReader::bone(const Json& json, const char* key, const std::string& where) const {
    const std::string name = text(json, key, "", where);
    const int index = data_.findBone(name);
    if (index < 0) fail("bone '" + name + "' not found", where);
    return index;
}

void SkeletonConstraintReader::readBase(SkeletonConstraintBase& c, const Json& json,
                                        const std::string& where) const {
    requireObject(json, where);
    c.name = text(json, "name", "", where);
    if (c.name.empty()) fail("missing name", where);
    c.order = integer(json, "order", 0, -(1 << 20), 1 << 20, where);
    c.skinRequired = flag(json, "skin", false, where);
    // Without a list, `bones` stays empty; readIk() refuses that, and readPhysics() fills in its
    // own bone.
    if (const Json* bones = member(json, "bones", where)) {
        for (const Json& b : requireArray(*bones, where + ".bones")) {
            if (!b.is_string()) fail("expected a bone name", where + ".bones");
            const int index = data_.findBone(b.get<std::string>());
            if (index < 0) fail("bone '" + b.get<std::string>() + "' not found", where + ".bones");
            // File order is kept, and IK depends on it: the first bone is the upper one.
            c.bones.push_back(index);
        }
    }
}

void SkeletonConstraintReader::readIk(const Json& list) {
    requireArray(list, "ik");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = at("ik", i);
        SkeletonIkData ik;
        readBase(ik, list[i], where);
        if (ik.bones.empty() || ik.bones.size() > 2) fail("an IK constraint moves one or two bones", where);
        // The two-bone solver turns the first bone to move the second one's origin, the elbow, so
        // a direct parent and child are required. A grandchild is refused.
        if (ik.bones.size() == 2 && data_.bones[size_t(ik.bones[1])].parent != ik.bones[0])
            fail("the second IK bone must be a child of the first", where);
        ik.target = bone(list[i], "target", where);
        ik.mix = number(list[i], "mix", 1, where);
        // Softness is a distance from full reach, so it follows the load scale.
        ik.softness = number(list[i], "softness", 0, where) * scale_;
        ik.bendDirection = flag(list[i], "bendPositive", true, where) ? 1 : -1;
        ik.compress = flag(list[i], "compress", false, where);
        ik.stretch = flag(list[i], "stretch", false, where);
        ik.uniform = flag(list[i], "uniform", false, where);
        // The place in this list is the index by which applyIkConstraint() later finds the
        // definition.
        data_.ik.push_back(std::move(ik));
    }
}

void SkeletonConstraintReader::readTransforms(const Json& list) {
    requireArray(list, "transform");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = at("transform", i);
        const Json& json = list[i];
        SkeletonTransformData t;
        readBase(t, json, where);
        t.target = bone(json, "target", where);
        t.local = flag(json, "local", false, where);
        t.relative = flag(json, "relative", false, where);
        t.offsetRotation = number(json, "rotation", 0, where);
        t.offsetX = number(json, "x", 0, where) * scale_;
        t.offsetY = number(json, "y", 0, where) * scale_;
        // Scale offsets are added to factors, not to lengths, so the load scale stays out of them.
        t.offsetScaleX = number(json, "scaleX", 0, where);
        t.offsetScaleY = number(json, "scaleY", 0, where);
        t.offsetShearY = number(json, "shearY", 0, where);
        t.mixRotate = mix(json, "mixRotate", "rotateMix", 1, where);
        t.mixX = mix(json, "mixX", "translateMix", 1, where);
        // The vertical mix defaults to the horizontal one already read. With mixX 0.3 alone both
        // are 0.3; with translateMix 0.4 alone both are 0.4; with both keys mixX is 0.3 and mixY
        // is 0.4.
        t.mixY = mix(json, "mixY", "translateMix", t.mixX, where);
        t.mixScaleX = mix(json, "mixScaleX", "scaleMix", 1, where);
        t.mixScaleY = mix(json, "mixScaleY", "scaleMix", t.mixScaleX, where);
        t.mixShearY = mix(json, "mixShearY", "shearMix", 1, where);
        data_.transforms.push_back(std::move(t));
    }
}

void SkeletonConstraintReader::readPaths(const Json& list) {
    requireArray(list, "path");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = at("path", i);
        const Json& json = list[i];
        SkeletonPathData p;
        readBase(p, json, where);
        const std::string slot = text(json, "target", "", where);
        // Here the target is a slot, unlike the other kinds, whose target is a bone.
        p.target = data_.findSlot(slot);
        if (p.target < 0) fail("slot '" + slot + "' not found", where);
        // Lower-casing lets "chainScale" and "chainscale" match alike. A word not recognised below
        // selects the default mode and is not refused.
        const std::string position = lower(text(json, "positionMode", "percent", where));
        const std::string spacing = lower(text(json, "spacingMode", "length", where));
        const std::string rotate = lower(text(json, "rotateMode", "tangent", where));
        p.positionMode = position == "fixed" ? PathPositionMode::Fixed : PathPositionMode::Percent;
        p.spacingMode = spacing == "fixed"     ? PathSpacingMode::Fixed
                        : spacing == "percent" ? PathSpacingMode::Percent
                        : spacing == "proportional" ? PathSpacingMode::Proportional
                                                    : PathSpacingMode::Length;
        p.rotateMode = rotate == "chain"        ? PathRotateMode::Chain
                       : rotate == "chainscale" ? PathRotateMode::ChainScale
                                                : PathRotateMode::Tangent;
        p.offsetRotation = number(json, "rotation", 0, where);
        p.position = number(json, "position", 0, where);
        // Needs positionMode to be set already. At load scale 0.5 a fixed position of 200 becomes
        // 100, while a percent position of 0.25 is a share of the path and stays 0.25.
        if (p.positionMode == PathPositionMode::Fixed) p.position *= scale_;
        p.spacing = number(json, "spacing", 0, where);
        // Percent and proportional spacing are not lengths, so they are left unscaled.
        if (p.spacingMode == PathSpacingMode::Length || p.spacingMode == PathSpacingMode::Fixed)
            p.spacing *= scale_;
        p.mixRotate = mix(json, "mixRotate", "rotateMix", 1, where);
        p.mixX = mix(json, "mixX", "translateMix", 1, where);
        p.mixY = mix(json, "mixY", "translateMix", p.mixX, where);
        data_.paths.push_back(std::move(p));
    }
}

void SkeletonConstraintReader::readPhysics(const Json& list) {
    requireArray(list, "physics");
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = at("physics", i);
        const Json& json = list[i];
        SkeletonPhysicsData p;
        readBase(p, json, where);
        p.bone = bone(json, "bone", where);
        // Replaces whatever readBase() read from a "bones" list, so a physics constraint holds
        // exactly its one bone.
        p.bones = {p.bone};
        // Weights and spring settings outside their sense are clamped, not refused:
        // a rig that loads still moves as sensibly as it can.
        const auto share = [&](const char* key, float fallback) {
            return std::clamp(number(json, key, fallback, where), 0.0f, 1.0f);
        };
        p.x = share("x", 0);
        p.y = share("y", 0);
        p.rotate = share("rotate", 0);
        p.scaleX = share("scaleX", 0);
        p.shearX = share("shearX", 0);
        // Negative limits become 0 before scaling.
        p.limit = std::max(0.0f, number(json, "limit", 5000, where)) * scale_;
        // The clamp rules out a division by zero and keeps the step between 0.001 and 1 second.
        p.step = 1.0f / std::clamp(number(json, "fps", 60, where), 1.0f, 1000.0f);
        p.inertia = share("inertia", 1);
        p.strength = std::max(0.0f, number(json, "strength", 100, where));
        p.damping = share("damping", 1);
        const float mass = number(json, "mass", 1, where);
        // A mass of 4 gives 0.25; zero or a negative mass falls back to 1 instead of dividing.
        p.massInverse = mass > 0 ? 1 / mass : 1;
        p.wind = number(json, "wind", 0, where) * scale_;
        p.gravity = number(json, "gravity", 0, where) * scale_;
        p.mix = share("mix", 1);
        data_.physics.push_back(std::move(p));
    }
    // Taken from the whole list, so it counts records already there before this call too.
    data_.physicsConstraintCount = int(data_.physics.size());
}

}  // namespace engine
