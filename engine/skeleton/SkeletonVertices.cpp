// SkeletonVertices.cpp — region corners and (weighted) mesh vertices to world.
#include "engine/skeleton/SkeletonVertices.h"

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

namespace {

void toWorld(const SkeletonBonePose& b, float x, float y, float& wx, float& wy) {
    wx = x * b.a + y * b.b + b.worldX;
    wy = x * b.c + y * b.d + b.worldY;
}

int regionVertices(const SkeletonBonePose& bone, const SkeletonAttachment& a,
                   std::vector<float>& out) {
    out.resize(8);
    for (int i = 0; i < 4; ++i) toWorld(bone, a.corners[i * 2], a.corners[i * 2 + 1], out[i * 2], out[i * 2 + 1]);
    return 4;
}

int meshVertices(const SkeletonPose& pose, const SkeletonBonePose& slotBone,
                 const SkeletonAttachment& a, std::vector<float>& out) {
    out.assign(size_t(a.vertexCount) * 2, 0.0f);
    if (!a.weighted) {
        for (int i = 0; i < a.vertexCount; ++i)
            toWorld(slotBone, a.vertices[i * 2], a.vertices[i * 2 + 1], out[i * 2], out[i * 2 + 1]);
        return a.vertexCount;
    }
    const auto& bones = pose.bones();
    size_t b = 0, v = 0;
    for (int i = 0; i < a.vertexCount; ++i) {
        const int count = a.bones[b++];
        float wx = 0, wy = 0;
        for (int k = 0; k < count; ++k, ++b, v += 3) {
            float px, py;
            toWorld(bones[a.bones[b]], a.vertices[v], a.vertices[v + 1], px, py);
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
    if (attachment.kind == SkeletonAttachment::Kind::Region)
        return regionVertices(bone, attachment, out);
    if (attachment.kind == SkeletonAttachment::Kind::Point) {
        out.resize(2);
        toWorld(bone, attachment.pointX, attachment.pointY, out[0], out[1]);
        return 1;
    }
    return meshVertices(pose, bone, attachment, out);
}

}  // namespace engine
