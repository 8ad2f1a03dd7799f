// SkeletonStructureReader.cpp — bones, slots, skins and their attachments.
#include "engine/skeleton/SkeletonStructureReader.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine {

using namespace skeleton_json;

namespace {

constexpr int kMaxIndex = 1 << 20;
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

BoneInherit inheritFrom(const Json& bone, const std::string& where) {
    std::string mode = text(bone, "transform", "", where);
    if (mode.empty()) mode = text(bone, "inherit", "normal", where);
    mode = lower(mode);
    if (mode == "normal") {
        // Files older than the inherit modes wrote two booleans instead.
        const bool rotation = flag(bone, "inheritRotation", true, where);
        const bool scale = flag(bone, "inheritScale", true, where);
        if (!rotation && !scale) return BoneInherit::OnlyTranslation;
        if (!rotation) return BoneInherit::NoRotationOrReflection;
        if (!scale) return BoneInherit::NoScale;
        return BoneInherit::Normal;
    }
    if (mode == "onlytranslation") return BoneInherit::OnlyTranslation;
    if (mode == "norotationorreflection") return BoneInherit::NoRotationOrReflection;
    if (mode == "noscale") return BoneInherit::NoScale;
    if (mode == "noscaleorreflection") return BoneInherit::NoScaleOrReflection;
    fail("unknown inherit mode '" + mode + "'", where);
}

std::string requireName(const Json& object, const std::string& where) {
    const std::string name = text(object, "name", "", where);
    if (name.empty()) fail("missing name", where);
    return name;
}

}  // namespace

void SkeletonStructureReader::readBones(const Json& bones) {
    requireArray(bones, "bones");
    for (size_t i = 0; i < bones.size(); ++i) readBone(bones[i], "bones[" + std::to_string(i) + "]");
}

void SkeletonStructureReader::readBone(const Json& bone, const std::string& where) {
    SkeletonBoneData b;
    b.name = requireName(bone, where);
    if (data_.findBone(b.name) >= 0) fail("bone '" + b.name + "' appears twice", where);
    const std::string parent = text(bone, "parent", "", where);
    if (!parent.empty()) {
        b.parent = data_.findBone(parent);
        if (b.parent < 0)
            fail("bone '" + b.name + "': parent '" + parent +
                     "' not found (a parent must come before its children)",
                 where);
    }
    b.length = number(bone, "length", 0, where) * scale_;
    b.x = number(bone, "x", 0, where) * scale_;
    b.y = number(bone, "y", 0, where) * scale_;
    b.rotation = number(bone, "rotation", 0, where);
    b.scaleX = number(bone, "scaleX", 1, where);
    b.scaleY = number(bone, "scaleY", 1, where);
    b.shearX = number(bone, "shearX", 0, where);
    b.shearY = number(bone, "shearY", 0, where);
    b.inherit = inheritFrom(bone, where);
    data_.bones.push_back(std::move(b));
}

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
        s.additive = blend == "additive";
        data_.slots.push_back(std::move(s));
    }
}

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
        readSkin(name, attachments ? *attachments : Json::object(), where);
    }
}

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
            if (!attachment) continue;
            if (!linked_.empty() && linked_.back().mesh == nullptr) {
                linked_.back().mesh = attachment.get();
                linked_.back().slot = slot;
            }
            skin->add(slot, placeholder, std::move(attachment));
        }
    }
    data_.skins.push_back(std::move(skin));
}

std::unique_ptr<SkeletonAttachment> SkeletonStructureReader::readAttachment(
    const Json& json, const std::string& placeholder, int slot, const std::string& where) {
    requireObject(json, where);
    const std::string type = lower(text(json, "type", "region", where));
    auto a = std::make_unique<SkeletonAttachment>();
    a->name = text(json, "name", placeholder, where);
    a->path = text(json, "path", a->name, where);
    a->color = color(json, "color", {}, where);
    if (type == "region") {
        readRegion(*a, json, where);
    } else if (type == "mesh" || type == "skinnedmesh" || type == "weightedmesh") {
        readMesh(*a, json, where);
    } else if (type == "linkedmesh") {
        a->kind = SkeletonAttachment::Kind::Mesh;
        bindPicture(*a, where);
        const std::string parent = text(json, "parent", "", where);
        if (parent.empty()) fail("linked mesh without a parent", where);
        linked_.push_back({nullptr, slot, parent, text(json, "skin", "default", where), where});
    } else {
        return nullptr;  // bounding boxes, points, paths, clipping: nothing to draw
    }
    return a;
}

void SkeletonStructureReader::bindPicture(SkeletonAttachment& a, const std::string& where) {
    if (!atlas_) return;
    const SkeletonAtlasRegion* region = atlas_->findRegion(a.path);
    if (!region) fail("region '" + a.path + "' not found in the atlas", where);
    const SkeletonAtlasPage& page = atlas_->pageOf(*region);
    a.texture = page.texture.get();
    a.premultipliedAlpha = page.premultipliedAlpha;
}

void SkeletonStructureReader::readRegion(SkeletonAttachment& a, const Json& json,
                                         const std::string& where) {
    a.kind = SkeletonAttachment::Kind::Region;
    bindPicture(a, where);
    const float x = number(json, "x", 0, where) * scale_;
    const float y = number(json, "y", 0, where) * scale_;
    const float rotation = number(json, "rotation", 0, where);
    const float scaleX = number(json, "scaleX", 1, where);
    const float scaleY = number(json, "scaleY", 1, where);
    const float width = number(json, "width", 0, where) * scale_;
    const float height = number(json, "height", 0, where) * scale_;

    // Without a region the picture is its own untrimmed unit square.
    const SkeletonAtlasRegion* region = atlas_ ? atlas_->findRegion(a.path) : nullptr;
    const float w = region ? float(region->width) : 1, h = region ? float(region->height) : 1;
    const float ow = region && region->originalWidth > 0 ? float(region->originalWidth) : w;
    const float oh = region && region->originalHeight > 0 ? float(region->originalHeight) : h;
    const float ox = region ? float(region->offsetX) : 0, oy = region ? float(region->offsetY) : 0;

    const float rx = ow > 0 ? width / ow * scaleX : 0;
    const float ry = oh > 0 ? height / oh * scaleY : 0;
    const float x1 = -width / 2 * scaleX + ox * rx, y1 = -height / 2 * scaleY + oy * ry;
    const float x2 = x1 + w * rx, y2 = y1 + h * ry;
    const float cs = std::cos(rotation * kDegToRad), sn = std::sin(rotation * kDegToRad);
    const float local[8] = {x1, y1, x1, y2, x2, y2, x2, y1};  // BL, UL, UR, BR
    for (int i = 0; i < 4; ++i) {
        const float px = local[i * 2], py = local[i * 2 + 1];
        a.corners[i * 2] = px * cs - py * sn + x;
        a.corners[i * 2 + 1] = px * sn + py * cs + y;
    }
    const float u = region ? region->u : 0, v = region ? region->v : 0;
    const float u2 = region ? region->u2 : 1, v2 = region ? region->v2 : 1;
    if (region && region->rotated) a.cornerUVs = {u2, v2, u, v2, u, v, u2, v};
    else a.cornerUVs = {u, v2, u, v, u2, v, u2, v2};
}

void SkeletonStructureReader::readMesh(SkeletonAttachment& a, const Json& json,
                                       const std::string& where) {
    a.kind = SkeletonAttachment::Kind::Mesh;
    bindPicture(a, where);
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
    for (const Json& t : *triangles)
        a.triangles.push_back(integer(t, 0, a.vertexCount - 1, where + ".triangles"));
    a.hull = integer(json, "hull", 0, 0, a.vertexCount, where);
    mapMeshUVs(a);
}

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
        if (vertices.size() - i < size_t(k) * 4) fail("weighted vertex runs past the end", where);
        a.bones.push_back(k);
        for (int j = 0; j < k; ++j) {
            a.bones.push_back(integer(vertices[i], 0, boneCount - 1, where + "[" + std::to_string(i) + "]"));
            a.vertices.push_back(number(vertices[i + 1], where) * scale_);
            a.vertices.push_back(number(vertices[i + 2], where) * scale_);
            a.vertices.push_back(number(vertices[i + 3], where));
            i += 4;
        }
        if (++count > kMaxIndex) fail("too many vertices", where);
    }
    if (count != a.vertexCount)
        fail("weighted mesh has " + std::to_string(count) + " vertices but " +
                 std::to_string(a.vertexCount) + " uv pairs",
             where);
}

void SkeletonStructureReader::mapMeshUVs(SkeletonAttachment& a) const {
    const SkeletonAtlasRegion* region = atlas_ ? atlas_->findRegion(a.path) : nullptr;
    const SkeletonAtlasPage* page = region ? &atlas_->pageOf(*region) : nullptr;
    a.uvs = a.regionUVs;
    if (!page || page->width <= 0 || page->height <= 0) return;
    const float pw = float(page->width), ph = float(page->height);
    const float X = float(region->x), Y = float(region->y);
    const float w = float(region->width), h = float(region->height);
    const float ow = float(region->originalWidth), oh = float(region->originalHeight);
    const float ox = float(region->offsetX), oy = float(region->offsetY);
    for (size_t i = 0; i + 1 < a.uvs.size(); i += 2) {
        const float u = a.regionUVs[i], v = a.regionUVs[i + 1];
        if (region->rotated) {
            a.uvs[i] = (X - (oh - oy - h) + v * oh) / pw;
            a.uvs[i + 1] = (Y - (ow - ox - w) + (1 - u) * ow) / ph;
        } else {
            a.uvs[i] = (X - ox + u * ow) / pw;
            a.uvs[i + 1] = (Y - (oh - oy - h) + v * oh) / ph;
        }
    }
}

void SkeletonStructureReader::resolveLinkedMeshes() {
    for (const LinkedMesh& link : linked_) {
        const SkeletonSkin* skin = data_.findSkin(link.skin);
        if (!skin) fail("linked mesh: skin '" + link.skin + "' not found", link.where);
        const SkeletonAttachment* parent = skin->find(link.slot, link.parent);
        if (!parent || parent->kind != SkeletonAttachment::Kind::Mesh || parent->vertexCount == 0)
            fail("linked mesh: parent mesh '" + link.parent + "' not found", link.where);
        SkeletonAttachment& mesh = *link.mesh;
        mesh.vertexCount = parent->vertexCount;
        mesh.weighted = parent->weighted;
        mesh.regionUVs = parent->regionUVs;
        mesh.triangles = parent->triangles;
        mesh.bones = parent->bones;
        mesh.vertices = parent->vertices;
        mesh.hull = parent->hull;
        mapMeshUVs(mesh);
    }
}

}  // namespace engine
