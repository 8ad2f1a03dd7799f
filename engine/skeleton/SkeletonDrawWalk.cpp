// SkeletonDrawWalk.cpp — the walk's log lines, once per node each.
#include "engine/skeleton/SkeletonDrawWalk.h"

#include "engine/platform/Log.h"

namespace engine {

// Logs the draw walk's two complaints, each at most once per walk object, since the walk is
// repeated and would otherwise flood the log.
void SkeletonDrawWalk::warnMaskTooLarge(const SkeletonAttachment& mask) {
    if (warnedMask_) return;
    warnedMask_ = true;
    log("Skeleton: %s: clipping '%s' has %d points, more than %zu; drawn unclipped", file_.c_str(),
        mask.name.c_str(), mask.vertexCount, SkeletonClipper::kMaxPoints);
}

// The refused slot uses no budget: with 10 triangles left, a slot of 12 is skipped but a later one
// of 8 is still drawn.
void SkeletonDrawWalk::warnOverBudget(const SkeletonPose& pose, int slot, int triangles) {
    if (warnedBudget_) return;
    warnedBudget_ = true;
    log("Skeleton: %s: slot '%s' (%d triangles) would pass the %d triangles one skeleton may draw; "
        "slots past the bound are not drawn",
        file_.c_str(), pose.data().slots[size_t(slot)].name.c_str(), triangles, kMaxTriangles);
}

}  // namespace engine
