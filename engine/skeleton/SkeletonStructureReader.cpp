// SkeletonStructureReader.cpp — bones, slots, skins and their attachments.
#include "engine/skeleton/SkeletonStructureReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonDrawWalk.h"

namespace engine {

using namespace skeleton_json;

namespace {

// Turns the parsed bones, slots and skins of a skeleton document into entries of data_, replacing
// names with indices as it goes. Lookups see just what data_ already holds, so bones have to be
// read before slots, and slots and constraints before the skins that name them. readSkin builds
// attachments through readAttachment, which picks a reader by type and binds pictures from the
// atlas. Linked meshes are queued in linked_ without geometry, so resolveLinkedMeshes has to run
// after the last skin. Bad input ends in fail with its place in the document; milder cases are
// counted for warnings.
constexpr int kMaxIndex = 1 << 20;
constexpr int kMaxSequenceFrames = 4096;
// Every frame of a sequenced mesh keeps its own page coordinates: bound the sum.
constexpr size_t kMaxSequenceFloats = size_t(1) << 24;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

// The mode may stand under "transform" or "inherit"; the first wins when both are filled in. An
// unknown mode fails, since a wrong guess would change how the whole branch of bones moves.
BoneInherit inheritFrom(const Json& bone, const std::string& where) {
    std::string mode = text(bone, "transform", "", where);
    if (mode.empty()) mode = text(bone, "inherit", "normal", where);
    mode = lower(mode);
    // The booleans count only when the mode is normal or absent, so an explicit other mode
    // overrides them. With inheritRotation false and inheritScale true the result is
    // NoRotationOrReflection; with both false it is OnlyTranslation.
    if (mode == "normal") {
        // Files older than the inherit modes wrote two booleans instead.
        const bool rotation = flag(bone, "inheritRotation", true, where);
        const bool scale = flag(bone, "inheritScale", true, where);
        if (!rotation && !scale) return BoneInherit::OnlyTranslation;
        if (!rotation) return BoneInherit::NoRotationOrReflection;
        if (!scale) return BoneInherit::NoScale;
        return BoneInherit::Normal;
    }
    BoneInherit inherit;
    if (!inheritModeNamed(mode, inherit)) fail("unknown inherit mode '" + mode + "'", where);
    return inherit;
}

// An empty name is refused like an absent one, because later lookups find bones, slots and skins
// by name.
std::string requireName(const Json& object, const std::string& where) {
    const std::string name = text(object, "name", "", where);
    if (name.empty()) fail("missing name", where);
    return name;
}

}  // namespace

// The table holds lower-case names and the argument is lowered before comparing, so "noScale"
// matches "noscale". On false, inherit keeps the value the caller gave it.
bool inheritModeNamed(const std::string& name, BoneInherit& inherit) {
    static const std::pair<const char*, BoneInherit> kModes[] = {
        {"normal", BoneInherit::Normal},
        {"onlytranslation", BoneInherit::OnlyTranslation},
        {"norotationorreflection", BoneInherit::NoRotationOrReflection},
        {"noscale", BoneInherit::NoScale},
        {"noscaleorreflection", BoneInherit::NoScaleOrReflection},
    };
    const std::string key = lower(name);
    for (const auto& [n, mode] : kModes)
        if (key == n) {
            inherit = mode;
            return true;
        }
    return false;
}

// Bones are appended in file order, so a bone's position in the array is the index that slots,
// weights and skins refer to.
void SkeletonStructureReader::readBones(const Json& bones) {
    requireArray(bones, "bones");
    for (size_t i = 0; i < bones.size(); ++i) readBone(bones[i], "bones[" + std::to_string(i) + "]");
}

// The bone is built in a local and appended last, so a bone that names itself as parent is not
// found and fails like any other missing parent.
void SkeletonStructureReader::readBone(const Json& bone, const std::string& where) {
    SkeletonBoneData b;
    b.name = requireName(bone, where);
    // Names are the lookup key for parents, slots and skins, so a second bone of the same name
    // would make those references ambiguous.
    if (data_.findBone(b.name) >= 0) fail("bone '" + b.name + "' appears twice", where);
    const std::string parent = text(bone, "parent", "", where);
    if (!parent.empty()) {
        b.parent = data_.findBone(parent);
        if (b.parent < 0)
            fail("bone '" + b.name + "': parent '" + parent +
                     "' not found (a parent must come before its children)",
                 where);
    }
    // The length and position are distances and take the import scale; rotation, shear and the
    // scale factors below are independent of units and stay as written.
    b.length = number(bone, "length", 0, where) * scale_;
    b.x = number(bone, "x", 0, where) * scale_;
    b.y = number(bone, "y", 0, where) * scale_;
    b.rotation = number(bone, "rotation", 0, where);
    b.scaleX = number(bone, "scaleX", 1, where);
    b.scaleY = number(bone, "scaleY", 1, where);
    b.shearX = number(bone, "shearX", 0, where);
    b.shearY = number(bone, "shearY", 0, where);
    b.inherit = inheritFrom(bone, where);
    b.skinRequired = flag(bone, "skin", false, where);
    data_.bones.push_back(std::move(b));
}

// Each slot resolves its bone to an index at once, which is why bones have to be in data_ by now.
// The attachment stays a name, because the skins that define it are read later.
void SkeletonStructureReader::readSlots(const Json& slots) {
    requireArray(slots, "slots");
    for (size_t i = 0; i < slots.size(); ++i) {
        const std::string where = "slots[" + std::to_string(i) + "]";
        const Json& slot = slots[i];
        SkeletonSlotData s;
        s.name = requireName(slot, where);
        if (data_.findSlot(s.name) >= 0) fail("slot '" + s.name + "' appears twice", where);
        const std::string bone = text(slot, "bone", "", where);
        s.bone = data_.findBone(bone);
        if (s.bone < 0) fail("slot '" + s.name + "': bone '" + bone + "' not found", where);
        s.color = color(slot, "color", {}, where);
        s.attachment = text(slot, "attachment", "", where);
        const std::string blend = lower(text(slot, "blend", "normal", where));
        // An unknown blend name falls back to Normal, unlike an unknown inherit mode, which stops
        // the load.
        s.blend = blend == "additive"   ? SlotBlend::Additive
                  : blend == "multiply" ? SlotBlend::Multiply
                  : blend == "screen"   ? SlotBlend::Screen
                                        : SlotBlend::Normal;
        // The presence of the key is what turns the dark colour on, so a slot with an explicit
        // black still has hasDark set.
        if (member(slot, "dark", where)) {
            s.hasDark = true;
            s.dark = color(slot, "dark", {0, 0, 0, 1}, where);
            // Only red, green and blue are taken from the file; whatever alpha was read is
            // replaced by 1.
            s.dark.a = 1;
        }
        data_.slots.push_back(std::move(s));
    }
}

// Accepts both skin layouts, told apart by whether the JSON value is an object or an array. Only
// the array layout can carry lists of skin-only bones and constraints.
void SkeletonStructureReader::readSkins(const Json& skins) {
    if (skins.is_object()) {  // 3.6/3.7: {name: {slot: {placeholder: attachment}}}
        for (const auto& [name, attachments] : skins.items())
            readSkin(name, attachments, "skins." + name);
        return;
    }
    requireArray(skins, "skins");  // 3.8+: [{name, attachments}]
    for (size_t i = 0; i < skins.size(); ++i) {
        const std::string where = "skins[" + std::to_string(i) + "]";
        const std::string name = requireName(skins[i], where);
        const Json* attachments = member(skins[i], "attachments", where);
        // A skin without attachments is still created from an empty object, since it may exist
        // only to bring bones or constraints. It also guarantees that skins.back() on the next
        // line is this skin.
        readSkin(name, attachments ? *attachments : Json::object(), where);
        readSkinExtras(*data_.skins.back(), skins[i], where);
    }
}

// Translates the names of skin-only bones and constraints into indices, so the constraints have to
// be in data_ before the skins are read.
void SkeletonStructureReader::readSkinExtras(SkeletonSkin& skin, const Json& json,
                                             const std::string& where) {
    // One helper serves the four lists and differs only in the lookup passed in. An absent list
    // leaves the output empty; an entry that is not a string, or a name that is not found, fails.
    const auto names = [&](const char* key, std::vector<int>& out, auto&& find) {
        const Json* list = member(json, key, where);
        if (!list) return;
        for (const Json& n : requireArray(*list, where + "." + key)) {
            if (!n.is_string()) fail("expected a name", where + "." + key);
            const int index = find(n.get<std::string>());
            if (index < 0) fail(std::string(key) + " '" + n.get<std::string>() + "' not found", where);
            out.push_back(index);
        }
    };
    names("bones", skin.bones, [&](const std::string& n) { return data_.findBone(n); });
    names("ik", skin.ik, [&](const std::string& n) { return data_.findIk(n); });
    names("transform", skin.transforms, [&](const std::string& n) { return data_.findTransform(n); });
    names("path", skin.paths, [&](const std::string& n) { return data_.findPath(n); });
}

// The skin is filled in a local and appended at the end, so a failure halfway leaves no partial
// skin in data_.
void SkeletonStructureReader::readSkin(const std::string& name, const Json& attachments,
                                       const std::string& where) {
    requireObject(attachments, where);
    if (data_.findSkin(name)) fail("skin '" + name + "' appears twice", where);
    auto skin = std::make_unique<SkeletonSkin>(name);
    for (const auto& [slotName, entries] : attachments.items()) {
        const std::string slotWhere = where + "." + slotName;
        const int slot = data_.findSlot(slotName);
        if (slot < 0) fail("skin '" + name + "': slot '" + slotName + "' not found", slotWhere);
        requireObject(entries, slotWhere);
        for (const auto& [placeholder, json] : entries.items()) {
            auto attachment = readAttachment(json, placeholder, slot, slotWhere + "." + placeholder);
            // Null means the attachment was deliberately left out, either an oversized mesh or an
            // unknown type; the rest of the skin still loads.
            if (!attachment) continue;
            // A null mesh in the last queue entry means that readAttachment has just queued this
            // attachment. The pointer is filled in before the next one is read, so at most one
            // entry is open at a time. It stays valid after the move below, because moving a
            // unique_ptr does not move the object it owns.
            if (!linked_.empty() && linked_.back().mesh == nullptr) {
                linked_.back().mesh = attachment.get();
                linked_.back().slot = slot;
            }
            skin->add(slot, placeholder, std::move(attachment));
        }
    }
    data_.skins.push_back(std::move(skin));
}

// Returns null for what is skipped and fails for what is malformed. For a linked mesh it also
// appends to linked_, which readSkin completes right after the call.
std::unique_ptr<SkeletonAttachment> SkeletonStructureReader::readAttachment(
    const Json& json, const std::string& placeholder, int slot, const std::string& where) {
    requireObject(json, where);
    const std::string type = lower(text(json, "type", "region", where));
    auto a = std::make_unique<SkeletonAttachment>();
    // The defaults chain: without "name" the placeholder is used, and without "path" the name. A
    // placeholder "head" with neither key therefore looks up the atlas region "head".
    a->name = text(json, "name", placeholder, where);
    a->path = text(json, "path", a->name, where);
    a->color = color(json, "color", {}, where);
    if (type == "region") {
        readRegion(*a, json, where);
    } else if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh") {
        // A mesh past what one skeleton may draw would never be drawn: not kept.
        const Json* triangles = member(json, "triangles", where);
        // Counted from the raw array before anything is converted, so an oversized mesh costs no
        // vertex reading or atlas lookup. A missing or non-array value counts as 0 and goes on to
        // readMesh, which rejects it.
        const size_t count = triangles && triangles->is_array() ? triangles->size() / 3 : 0;
        if (count > size_t(SkeletonDrawWalk::kMaxTriangles)) {
            // The counter rises for every such mesh, but the text is kept for the first one only;
            // warnings joins the two.
            if (oversized_++ == 0)
                firstOversized_ = "mesh '" + a->name + "' has " + std::to_string(count) +
                                  " triangles, more than the " +
                                  std::to_string(SkeletonDrawWalk::kMaxTriangles) +
                                  " one skeleton may draw: left out (at " + where + ")";
            return nullptr;
        }
        readMesh(*a, json, where);
    } else if (type == "linkedmesh") {
        a->kind = SkeletonAttachment::Kind::Mesh;
        // The picture is bound now, while the JSON is at hand. The regions go into the queue
        // entry, because page coordinates can be computed only once the parent's uvs have been
        // copied.
        const auto regions = bindPicture(*a, json, where);
        const std::string parent = text(json, "parent", "", where);
        if (parent.empty()) fail("linked mesh without a parent", where);
        // 3.x names the inheritance of deform keys `deform`, 4.x `timelines`.
        const bool inherit = flag(json, "timelines", flag(json, "deform", true, where), where);
        // The mesh pointer starts as null, which is the mark readSkin looks for. The value of
        // "timelines" wins over "deform", and inheritance is on when neither is given.
        linked_.push_back({nullptr, slot, parent, text(json, "skin", "default", where), where,
                           regions, inherit});
    } else if (type == "path") {
        a->kind = SkeletonAttachment::Kind::Path;
        readOutline(*a, json, where);
        a->closed = flag(json, "closed", false, where);
        a->constantSpeed = flag(json, "constantSpeed", true, where);
        if (const Json* lengths = member(json, "lengths", where))
            for (const Json& l : requireArray(*lengths, where + ".lengths"))
                a->lengths.push_back(number(l, where + ".lengths") * scale_);
    } else if (type == "clipping") {
        a->kind = SkeletonAttachment::Kind::Clipping;
        readOutline(*a, json, where);
        const std::string end = text(json, "end", "", where);
        // An absent end and an unknown slot name both give -1, and both count towards the warning.
        a->endSlot = end.empty() ? -1 : data_.findSlot(end);
        if (a->endSlot < 0 && missingEnds_++ == 0)
            firstMissingEnd_ = "clipping '" + a->name + "' ends at slot '" + end +
                               "', which does not exist: it masks every slot drawn after it (at " +
                               where + ")";
    } else if (type == "boundingbox") {
        a->kind = SkeletonAttachment::Kind::BoundingBox;
        readOutline(*a, json, where);
    } else if (type == "point") {
        a->kind = SkeletonAttachment::Kind::Point;
        a->pointX = number(json, "x", 0, where) * scale_;
        a->pointY = number(json, "y", 0, where) * scale_;
        a->pointRotation = number(json, "rotation", 0, where);
    } else {
        return nullptr;  // a kind newer than this reader: nothing to draw
    }
    return a;
}

// Reads the vertices of paths, clipping shapes and bounding boxes with the mesh reader, which
// accepts plain and weighted lists. For a vertexCount of 4 it sets up 8 placeholder uv floats, so
// 8 numbers are read as plain points and any other amount as weighted.
void SkeletonStructureReader::readOutline(SkeletonAttachment& a, const Json& json,
                                          const std::string& where) {
    // The upper bound matters because the assign below allocates two floats per vertex from this
    // number, before the vertex list has been looked at.
    a.vertexCount = integer(json, "vertexCount", 0, 0, kMaxIndex, where);
    const Json* vertices = member(json, "vertices", where);
    if (!vertices) fail("outline needs vertices", where);
    // The vertex layout test compares with the uv count; an outline has none.
    a.regionUVs.assign(size_t(a.vertexCount) * 2, 0.0f);
    readMeshVertices(a, requireArray(*vertices, where + ".vertices"), where + ".vertices");
    // The zeros served only the size test; an outline must not keep them as if it had a picture.
    a.regionUVs.clear();
}

// The returned vector has at least one entry, and one per frame for a sequence, so setupRegion and
// the loops over frames can index it without a check. A region missing from a given atlas fails,
// while having no atlas at all gives null entries.
std::vector<const SkeletonAtlasRegion*> SkeletonStructureReader::bindPicture(
    SkeletonAttachment& a, const Json& json, const std::string& where) {
    const Json* sequence = member(json, "sequence", where);
    if (!sequence) {
        if (!atlas_) return {nullptr};
        const SkeletonAtlasRegion* region = atlas_->findRegion(a.path);
        if (!region) fail("region '" + a.path + "' not found in the atlas", where);
        a.texture = atlas_->pageOf(*region).texture.get();
        a.premultipliedAlpha = atlas_->pageOf(*region).premultipliedAlpha;
        return {region};
    }
    // Frame i shows the region named path + (start + i), zero-padded to `digits`;
    // packers that cut the number off keep it as the region's index instead.
    const std::string seqWhere = where + ".sequence";
    const int count = integer(*sequence, "count", 0, 1, kMaxSequenceFrames, seqWhere);
    const int first = integer(*sequence, "start", 1, 0, 1 << 24, seqWhere);
    const int digits = integer(*sequence, "digits", 0, 0, 16, seqWhere);
    // The limit of count - 1 keeps the setup index inside both frames and regions, which are
    // indexed with it below and in setupRegion.
    a.setupIndex = integer(*sequence, "setup", 0, 0, count - 1, seqWhere);
    // The frames are created even without an atlas, because a non-empty frames vector is what
    // marks the attachment as a sequence elsewhere in this reader.
    a.frames.resize(size_t(count));
    std::vector<const SkeletonAtlasRegion*> regions(size_t(count), nullptr);
    if (!atlas_) return regions;
    for (int i = 0; i < count; ++i) {
        std::string number = std::to_string(first + i);
        // With start 1, digits 4 and i = 2 the number is "3", padded to "0003". A number already
        // longer than digits is left whole.
        if (int(number.size()) < digits) number.insert(0, size_t(digits) - number.size(), '0');
        const SkeletonAtlasRegion* region = atlas_->findRegion(a.path + number);
        if (!region) region = atlas_->findRegion(a.path, first + i);
        if (!region) fail("region '" + a.path + number + "' not found in the atlas", seqWhere);
        regions[size_t(i)] = region;
        a.frames[size_t(i)].texture = atlas_->pageOf(*region).texture.get();
        a.frames[size_t(i)].premultipliedAlpha = atlas_->pageOf(*region).premultipliedAlpha;
    }
    // The attachment's own picture repeats its setup frame, so it is filled in the same way as for
    // an attachment without a sequence.
    a.texture = a.frames[size_t(a.setupIndex)].texture;
    a.premultipliedAlpha = a.frames[size_t(a.setupIndex)].premultipliedAlpha;
    return regions;
}

const SkeletonAtlasRegion* SkeletonStructureReader::setupRegion(
    const SkeletonAttachment& a, const std::vector<const SkeletonAtlasRegion*>& regions) {
    return a.frames.empty() ? regions.front() : regions[size_t(a.setupIndex)];
}

// The placement is read once and applied to each frame separately, because every frame's region
// may be trimmed differently and so needs its own corners.
void SkeletonStructureReader::readRegion(SkeletonAttachment& a, const Json& json,
                                         const std::string& where) {
    a.kind = SkeletonAttachment::Kind::Region;
    const auto regions = bindPicture(a, json, where);
    RegionGeometry g;
    g.x = number(json, "x", 0, where) * scale_;
    g.y = number(json, "y", 0, where) * scale_;
    g.rotation = number(json, "rotation", 0, where);
    g.scaleX = number(json, "scaleX", 1, where);
    g.scaleY = number(json, "scaleY", 1, where);
    g.width = number(json, "width", 0, where) * scale_;
    g.height = number(json, "height", 0, where) * scale_;
    for (size_t i = 0; i < a.frames.size(); ++i)
        placeRegion(g, regions[i], a.frames[i].corners, a.frames[i].cornerUVs);
    placeRegion(g, setupRegion(a, regions), a.corners, a.cornerUVs);
}

// Computes the four corners of the quad and their page coordinates. The quad covers just the
// packed pixels, so a picture whose transparent border was trimmed keeps its place. For a width of
// 100, an original width of 50, a packed width of 40 and an offset of 5 at scale 1, rx is 2, x1 is
// -50 + 10 = -40 and x2 is -40 + 80 = 40.
void SkeletonStructureReader::placeRegion(const RegionGeometry& g, const SkeletonAtlasRegion* region,
                                          std::array<float, 8>& corners,
                                          std::array<float, 8>& uvs) {
    // Without a region the picture is its own untrimmed unit square.
    const float w = region ? float(region->width) : 1, h = region ? float(region->height) : 1;
    // Regions without an original size count as untrimmed, so the packed size stands in for it.
    const float ow = region && region->originalWidth > 0 ? float(region->originalWidth) : w;
    const float oh = region && region->originalHeight > 0 ? float(region->originalHeight) : h;
    const float ox = region ? float(region->offsetX) : 0, oy = region ? float(region->offsetY) : 0;

    // Units per original pixel, with the attachment's own scale included. The test avoids a
    // division by zero; the quad then collapses along that axis.
    const float rx = ow > 0 ? g.width / ow * g.scaleX : 0;
    const float ry = oh > 0 ? g.height / oh * g.scaleY : 0;
    const float x1 = -g.width / 2 * g.scaleX + ox * rx, y1 = -g.height / 2 * g.scaleY + oy * ry;
    const float x2 = x1 + w * rx, y2 = y1 + h * ry;
    const float cs = std::cos(g.rotation * kDegToRad), sn = std::sin(g.rotation * kDegToRad);
    const float local[8] = {x1, y1, x1, y2, x2, y2, x2, y1};  // BL, UL, UR, BR
    // Scale is already in the local corners, so each one is rotated about the attachment's origin
    // first and then moved. Moving first would swing the offset around the bone as well.
    for (int i = 0; i < 4; ++i) {
        const float px = local[i * 2], py = local[i * 2 + 1];
        corners[size_t(i * 2)] = px * cs - py * sn + g.x;
        corners[size_t(i * 2 + 1)] = px * sn + py * cs + g.y;
    }
    const float u = region ? region->u : 0, v = region ? region->v : 0;
    const float u2 = region ? region->u2 : 1, v2 = region ? region->v2 : 1;
    // The order matches the corners: BL, UL, UR, BR. For a region packed rotated, each corner
    // takes the coordinates that the corner before it has in the upright case, so UL gets (u, v2)
    // instead of (u, v).
    if (region && region->rotated) uvs = {u2, v2, u, v2, u, v, u2, v};
    else uvs = {u, v2, u, v, u2, v, u2, v2};
}

// The uvs are read before the vertices, because their number fixes vertexCount and decides in
// readMeshVertices whether the list is plain or weighted.
void SkeletonStructureReader::readMesh(SkeletonAttachment& a, const Json& json,
                                       const std::string& where) {
    a.kind = SkeletonAttachment::Kind::Mesh;
    const auto regions = bindPicture(a, json, where);
    const Json* uvs = member(json, "uvs", where);
    const Json* triangles = member(json, "triangles", where);
    const Json* vertices = member(json, "vertices", where);
    if (!uvs || !triangles || !vertices) fail("mesh needs uvs, triangles and vertices", where);
    requireArray(*uvs, where + ".uvs");
    if (uvs->size() % 2 != 0) fail("odd number of uv floats", where + ".uvs");
    a.vertexCount = int(uvs->size() / 2);
    for (size_t i = 0; i < uvs->size(); ++i) a.regionUVs.push_back(number((*uvs)[i], where + ".uvs"));
    readMeshVertices(a, requireArray(*vertices, where + ".vertices"), where + ".vertices");
    requireArray(*triangles, where + ".triangles");
    if (triangles->size() % 3 != 0) fail("triangle indices not a multiple of 3", where + ".triangles");
    // Indices are limited to the vertices that exist, so code that walks the triangles can index
    // the vertex and uv arrays directly.
    for (const Json& t : *triangles)
        a.triangles.push_back(integer(t, 0, a.vertexCount - 1, where + ".triangles"));
    a.hull = integer(json, "hull", 0, 0, a.vertexCount, where);
    // Checked before mapMeshUVs, which allocates a full uv copy for each frame. For example, 4096
    // frames of 4096 floats reach the limit exactly and pass. Without a sequence the product is 0.
    if (a.frames.size() * a.regionUVs.size() > kMaxSequenceFloats) fail("sequence of too many large frames", where);
    mapMeshUVs(a, regions);
}

// A list as long as the uv list holds plain x, y pairs. Otherwise each vertex is a bone count k
// followed by k groups of bone, x, y and weight. Thus 2, 0, 10, 0, 0.5, 3, -4, 0, 0.5 puts 2, 0, 3
// into bones and 10, 0, 0.5, -4, 0, 0.5 into vertices at scale 1. Vertices with at least one bone
// take five numbers or more, so such a list cannot be as long as its uvs.
void SkeletonStructureReader::readMeshVertices(SkeletonAttachment& a, const Json& vertices,
                                               const std::string& where) {
    if (vertices.size() == a.regionUVs.size()) {
        for (const Json& v : vertices) a.vertices.push_back(number(v, where) * scale_);
        return;
    }
    a.weighted = true;
    const int boneCount = int(data_.bones.size());
    size_t i = 0;
    int count = 0;
    while (i < vertices.size()) {
        const int k = integer(vertices[i], 0, boneCount, where + "[" + std::to_string(i) + "]");
        ++i;
        // Checked before the inner loop, which reads four numbers per bone without testing the
        // end. Comparing what remains, with i already past the count, avoids an index beyond the
        // array.
        if (vertices.size() - i < size_t(k) * 4) fail("weighted vertex runs past the end", where);
        a.bones.push_back(k);
        for (int j = 0; j < k; ++j) {
            a.bones.push_back(integer(vertices[i], 0, boneCount - 1, where + "[" + std::to_string(i) + "]"));
            a.vertices.push_back(number(vertices[i + 1], where) * scale_);
            a.vertices.push_back(number(vertices[i + 2], where) * scale_);
            // The weight is a share, not a distance, so it does not take the scale that x and y
            // do.
            a.vertices.push_back(number(vertices[i + 3], where));
            i += 4;
        }
        if (++count > kMaxIndex) fail("too many vertices", where);
    }
    // The number of vertices is known only after walking the list; a mismatch would leave vertices
    // without uvs or uvs without vertices.
    if (count != a.vertexCount)
        fail("weighted mesh has " + std::to_string(count) + " vertices but " +
                 std::to_string(a.vertexCount) + " uv pairs",
             where);
}

// Needs regionUVs to be final and regions to have one entry per frame. The attachment's own uvs
// come from the setup frame, matching the texture chosen in bindPicture.
void SkeletonStructureReader::mapMeshUVs(
    SkeletonAttachment& a, const std::vector<const SkeletonAtlasRegion*>& regions) const {
    for (size_t i = 0; i < a.frames.size(); ++i) mapUVs(a.regionUVs, regions[i], a.frames[i].uvs);
    mapUVs(a.regionUVs, setupRegion(a, regions), a.uvs);
}

// Converts uvs relative to the untrimmed picture into page coordinates. With a region at x 10, a
// left trim of 5, an original width of 40 and a page 100 wide, u = 0.5 gives (10 - 5 + 20) / 100 =
// 0.25.
void SkeletonStructureReader::mapUVs(const std::vector<float>& regionUVs,
                                     const SkeletonAtlasRegion* region,
                                     std::vector<float>& uvs) const {
    // The atlas is touched only when there is a region; without an atlas the regions are null, so
    // the null pointer is not followed.
    const SkeletonAtlasPage* page = region ? &atlas_->pageOf(*region) : nullptr;
    // The copy sets the size and is also the result when there is no region or the page has no
    // size: the uvs then stay relative to the picture.
    uvs = regionUVs;
    if (!page || page->width <= 0 || page->height <= 0) return;
    const float pw = float(page->width), ph = float(page->height);
    const float X = float(region->x), Y = float(region->y);
    const float w = float(region->width), h = float(region->height);
    const float ow = float(region->originalWidth), oh = float(region->originalHeight);
    const float ox = float(region->offsetX), oy = float(region->offsetY);
    for (size_t i = 0; i + 1 < uvs.size(); i += 2) {
        const float u = regionUVs[i], v = regionUVs[i + 1];
        if (region->rotated) {
            // In a rotated region the picture's v runs along the page's x, and its u runs
            // backwards along y. Untrimmed, 40 by 30 and packed at (10, 20), the top right corner
            // (1, 0) lands on pixel (10, 20) and the bottom left (0, 1) on (40, 60).
            uvs[i] = (X - (oh - oy - h) + v * oh) / pw;
            uvs[i + 1] = (Y - (ow - ox - w) + (1 - u) * ow) / ph;
        } else {
            uvs[i] = (X - ox + u * ow) / pw;
            // The offset counts from the bottom of the picture while page y runs down, so the rows
            // trimmed at the top are oh - oy - h.
            uvs[i + 1] = (Y - (oh - oy - h) + v * oh) / ph;
        }
    }
}

// One case gives its own text; with three oversized meshes the first text is followed by "; 3
// meshes in all". A count of 0 adds nothing.
std::vector<std::string> SkeletonStructureReader::warnings() const {
    std::vector<std::string> out;
    const auto add = [&](int count, const std::string& first, const char* what) {
        if (count == 1) out.push_back(first);
        if (count > 1) out.push_back(first + "; " + std::to_string(count) + " " + what + " in all");
    };
    add(missingEnds_, firstMissingEnd_, "clipping attachments");
    add(oversized_, firstOversized_, "meshes");
    return out;
}

// Runs after the skins are read, because the parent may belong to a skin that comes later in the
// document. The parent is looked up in the same slot as the linked mesh.
void SkeletonStructureReader::resolveLinkedMeshes() {
    for (const LinkedMesh& link : linked_) {
        const SkeletonSkin* skin = data_.findSkin(link.skin);
        if (!skin) fail("linked mesh: skin '" + link.skin + "' not found", link.where);
        const SkeletonAttachment* parent = skin->find(link.slot, link.parent);
        // The vertex test also covers chains: a parent that is itself a linked mesh is accepted
        // once its own entry, earlier in linked_, has filled in its vertices.
        if (!parent || parent->kind != SkeletonAttachment::Kind::Mesh || parent->vertexCount == 0)
            fail("linked mesh: parent mesh '" + link.parent + "' not found", link.where);
        // Only geometry is copied from the parent; the colour, path, texture and frames read for
        // the linked mesh remain its own. The vertices were scaled when the parent was read and
        // must not be scaled again.
        SkeletonAttachment& mesh = *link.mesh;
        mesh.vertexCount = parent->vertexCount;
        mesh.weighted = parent->weighted;
        mesh.regionUVs = parent->regionUVs;
        mesh.triangles = parent->triangles;
        mesh.bones = parent->bones;
        mesh.vertices = parent->vertices;
        mesh.hull = parent->hull;
        // Taking over the parent's deformSource, not the parent itself, lets a chain of inheriting
        // meshes lead to one common source of deform keys.
        if (link.inheritDeform) mesh.deformSource = parent->deformSource;
        // The limit is applied here too, because the number of uv floats was unknown when the
        // linked mesh and its frames were read.
        if (mesh.frames.size() * mesh.regionUVs.size() > kMaxSequenceFloats)
            fail("sequence of too many large frames", link.where);
        mapMeshUVs(mesh, link.regions);
    }
}

}  // namespace engine
