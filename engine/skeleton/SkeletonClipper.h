// SkeletonClipper.h — cuts triangles to the polygon of a clipping attachment, on the
// CPU, so every renderer backend shows the mask the same way.
//
// The clip polygon (any simple polygon, either winding) is split into convex pieces
// (ConvexPieces.h); each drawn triangle is cut against the pieces whose box it
// touches (one Sutherland–Hodgman pass per edge) and the parts are fanned back into
// triangles. Positions and texture coordinates are interpolated; colours are kept
// per vertex of the part (a slot's vertices share one colour).
//
// What a frame costs is bounded: the split is made once per mask and kept while
// the mask's points only move as one (a bone carrying it), so a frame re-checks the
// pieces in O(points); triangles outside the mask's box are dropped at once, and a
// grid over the box hands each triangle only the pieces near it.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/skeleton/ConvexPieces.h"

namespace engine {

class SkeletonClipper {
public:
    // Masks drawn by hand have a few dozen points; past this a mask is not used
    // (the caller logs it).
    static constexpr size_t kMaxPoints = 512;

    // `polygon`: x, y pairs in the same space as the vertices to be clipped. `mask`
    // names the polygon's source (its attachment): the split into pieces is kept
    // for the next begin() with the same mask and point count, and made again only
    // when a piece has stopped being convex. A polygon without area (a mask scaled
    // to 0) lets nothing through. False (and no clipping) for fewer than three
    // points, more than kMaxPoints, or a polygon with no ear to cut (not simple).
    bool begin(const std::vector<float>& polygon, const void* mask = nullptr);
    void end() { active_ = false; }
    bool active() const { return active_; }

    // Replaces the triangle list by the parts inside the polygon.
    void clip(const Vertex* vertices, const int* indices, int indexCount, std::vector<Vertex>& outVertices,
              std::vector<int>& outIndices) const;

    // How often a polygon has been split (for tests of the reuse).
    int splits() const { return splits_; }

private:
    struct Point {
        float x, y;
    };
    struct Box {
        float minX, minY, maxX, maxY;
        bool overlaps(const Box& o) const {
            return minX <= o.maxX && o.minX <= maxX && minY <= o.maxY && o.minY <= maxY;
        }
    };

    bool placePieces(const std::vector<float>& polygon);
    void buildGrid();
    // -1 when the point is strictly inside the piece, else an edge it is outside of.
    int edgeOutside(int piece, float x, float y) const;
    // Pieces of up to this many edges are judged edge by edge, larger ones by bisection.
    static constexpr int kSmallPiece = 8;
    enum class Fate { Outside, Inside, Crossing };
    // `cuts`: for a small piece, a bit per edge the triangle is not wholly inside of.
    Fate fateIn(int piece, const Vertex& a, const Vertex& b, const Vertex& c, uint32_t& cuts) const;
    // Appends the part of the triangle inside the piece (Sutherland–Hodgman over the
    // edges in `cuts`).
    void cutBy(int piece, uint32_t cuts, const Vertex& a, const Vertex& b, const Vertex& c,
               std::vector<Vertex>& outVertices, std::vector<int>& outIndices) const;

    ConvexPieces split_;  // index rings of the kept split
    const void* mask_ = nullptr;
    size_t maskPoints_ = 0;
    bool active_ = false;
    int splits_ = 0;

    std::vector<Point> points_;  // this frame's rings, counter-clockwise
    std::vector<int> starts_;
    std::vector<Box> boxes_;  // one per piece
    Box box_{};               // the whole mask
    int gridSize_ = 1;
    float cellW_ = 1, cellH_ = 1;
    std::vector<int> cellStarts_, cellPieces_;  // pieces per grid cell

    mutable std::vector<Vertex> polygon_, next_;
    mutable std::vector<uint32_t> seen_;
    mutable uint32_t stamp_ = 0;
};

}  // namespace engine
