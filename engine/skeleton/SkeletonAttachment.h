// SkeletonAttachment.h — an image a slot can show: a region quad or a mesh.
//
// Everything a frame needs is prepared when the file is read: a region keeps its
// four corners in the slot bone's space and their page texture coordinates; a mesh
// keeps its page texture coordinates, triangles and vertex floats. Lengths are
// already multiplied by the load scale.
//
// Mesh vertex layout: unweighted meshes hold x, y per vertex in the slot bone's
// space. Weighted meshes hold, per vertex, `bones` = [k, bone index × k] and
// `vertices` = [bindX, bindY, weight] × k, both flattened in vertex order.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/skeleton/SkeletonColor.h"

namespace engine {

class Texture;
struct SkeletonAtlasRegion;

// One picture of a frame-by-frame sequence, prepared like a plain region or mesh.
struct SkeletonSequenceFrame {
    Texture* texture = nullptr;
    bool premultipliedAlpha = false;
    std::array<float, 8> corners{};         // region only
    std::array<float, 8> cornerUVs{};       // region only
    std::vector<float> uvs;                 // mesh only
};

struct SkeletonAttachment {
    // Path, Clipping, BoundingBox and Point are not drawn; their vertices use the
    // mesh layout (weighted or not) below.
    enum class Kind { Region, Mesh, Path, Clipping, BoundingBox, Point };

    Kind kind = Kind::Region;
    std::string name;
    std::string path;                       // atlas region name
    SkeletonColor color;
    Texture* texture = nullptr;             // the region's page picture; the atlas owns it
    bool premultipliedAlpha = false;

    // Region: corners BL, UL, UR, BR as x, y pairs (bone space) and their uvs.
    std::array<float, 8> corners{};
    std::array<float, 8> cornerUVs{};

    // Mesh.
    int vertexCount = 0;
    bool weighted = false;
    std::vector<float> uvs;                 // page coordinates, 2 per vertex
    std::vector<float> regionUVs;           // as in the file: 0..1 over the untrimmed image
    std::vector<int> triangles;             // vertex indices, 3 per triangle
    std::vector<int> bones;                 // weighted only, see the header comment
    std::vector<float> vertices;
    int hull = 0;
    // The attachment whose deform keys this one plays (itself, or a linked mesh's
    // parent when the link inherits them).
    const SkeletonAttachment* deformSource = this;

    // Path.
    bool closed = false, constantSpeed = true;
    std::vector<float> lengths;             // length at the end of each curve
    // Clipping: masks the slots drawn after its own, up to and including this one.
    int endSlot = -1;
    // Point.
    float pointX = 0, pointY = 0, pointRotation = 0;

    // Sequence (4.1+): frames replace the picture; `setupIndex` is shown unless a
    // timeline picks another.
    std::vector<SkeletonSequenceFrame> frames;
    int setupIndex = 0;

    static const std::array<int, 6>& quadTriangles();
};

}  // namespace engine
