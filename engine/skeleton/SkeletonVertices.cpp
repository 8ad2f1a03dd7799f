// SkeletonVertices.cpp — region corners and (weighted) mesh vertices to world.
#include "engine/skeleton/SkeletonVertices.h"

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

namespace {

// Turns an attachment's stored points into world positions through a bone's 2x2 matrix and
// translation. computeWorldVertices finds the slot's bone and branches on the kind: a region gives
// four corners, a point one, and whatever is left is treated as a mesh. A mesh either follows the
// slot's bone alone or, when weighted, sums each vertex over its own list of bones. Bone poses are
// read as they stand, so they must be current beforehand.
void toWorld(const SkeletonBonePose& b, float x, float y, float& wx, float& wy) {
    wx = x * b.a + y * b.b + b.worldX;
    wy = x * b.c + y * b.d + b.worldY;
}

int regionVertices(const SkeletonBonePose& bone, const std::array<float, 8>& corners,
                   std::vector<float>& out) {
    out.resize(8);
    for (int i = 0; i < 4; ++i) toWorld(bone, corners[i * 2], corners[i * 2 + 1], out[i * 2], out[i * 2 + 1]);
    return 4;
}

// `deform`: offsets for each vertex float pair, or null.
int meshVertices(const SkeletonPose& pose, const SkeletonBonePose& slotBone,
                 const SkeletonAttachment& a, const float* deform, std::vector<float>& out) {
    out.assign(size_t(a.vertexCount) * 2, 0.0f);
    if (!a.weighted) {
        for (int i = 0; i < a.vertexCount; ++i) {
            const float dx = deform ? deform[i * 2] : 0, dy = deform ? deform[i * 2 + 1] : 0;
            toWorld(slotBone, a.vertices[i * 2] + dx, a.vertices[i * 2 + 1] + dy, out[i * 2], out[i * 2 + 1]);
        }
        return a.vertexCount;
    }
    const auto& bones = pose.bones();
    // Three cursors walk packed arrays: b takes a count and then that many bone indices per
    // vertex, v takes x, y, weight triples, f takes deform pairs. With bones 2, 0, 3, 1, 0 the
    // first vertex blends bones 0 and 3, the second uses bone 0, and the cursors end at 5, 9 and
    // 6.
    size_t b = 0, v = 0, f = 0;
    for (int i = 0; i < a.vertexCount; ++i) {
        const int count = a.bones[b++];
        float wx = 0, wy = 0;
        for (int k = 0; k < count; ++k, ++b, v += 3, f += 2) {
            float px, py;
            const float dx = deform ? deform[f] : 0, dy = deform ? deform[f + 1] : 0;
            toWorld(bones[a.bones[b]], a.vertices[v] + dx, a.vertices[v + 1] + dy, px, py);
            wx += px * a.vertices[v + 2];
            wy += py * a.vertices[v + 2];
        }
        out[i * 2] = wx;
        out[i * 2 + 1] = wy;
    }
    return a.vertexCount;
}

}  // namespace

int computeWorldVertices(const SkeletonPose& pose, int slot,
                         const SkeletonAttachment& attachment, std::vector<float>& out) {
    const SkeletonBonePose& bone = pose.bones()[pose.data().slots[slot].bone];
    const SkeletonSlotPose& shown = pose.slots()[size_t(slot)];
    if (attachment.kind == SkeletonAttachment::Kind::Region) {
        const int frame = shown.sequenceIndex;
        // A frame index outside the list, or an attachment the slot is not showing, falls back to
        // the attachment's own corners.
        const bool sequenced = &attachment == shown.attachment && frame >= 0 && size_t(frame) < attachment.frames.size();
        return regionVertices(bone, sequenced ? attachment.frames[size_t(frame)].corners : attachment.corners, out);
    }
    if (attachment.kind == SkeletonAttachment::Kind::Point) {
        out.resize(2);
        toWorld(bone, attachment.pointX, attachment.pointY, out[0], out[1]);
        return 1;
    }
    // Deform holds two floats per weighted triple, so 9 vertex floats need 6. Any other size drops
    // the deform, which keeps meshVertices from reading past its end.
    const size_t floats = attachment.weighted ? attachment.vertices.size() / 3 * 2 : attachment.vertices.size();
    const bool deformed = &attachment == shown.attachment && shown.deform.size() == floats && floats > 0;
    return meshVertices(pose, bone, attachment, deformed ? shown.deform.data() : nullptr, out);
}

}  // namespace engine
