// SkeletonAttachment.cpp — the shared triangle list of region quads.
#include "engine/skeleton/SkeletonAttachment.h"

namespace engine {

const std::array<int, 6>& SkeletonAttachment::quadTriangles() {
    // (BL, UL, UR) and (UR, BR, BL).
    static const std::array<int, 6> triangles{0, 1, 2, 2, 3, 0};
    return triangles;
}

}  // namespace engine
