// SkeletonDrawWalk.h — the slots a pose draws, in draw order, with the clipper set as
// its clipping attachments say and the drawing bound of one skeleton applied.
//
// Internal to engine/skeleton: drawing and the bounding box walk the same way, so
// the box is of what is drawn. A clipping attachment masks the slots after its own
// up to its end slot (all the rest when that slot does not exist); one clip at a
// time, as the format has it.
//
// One skeleton draws at most kMaxTriangles source triangles a frame: a slot whose
// attachment would go past the bound is left out (logged once per node), so an
// oversized export costs a bounded frame instead of stalling the game. The reader
// leaves out a single mesh past the bound (it could never be drawn).
#pragma once

#include <string>
#include <vector>

#include "engine/skeleton/SkeletonAttachment.h"
#include "engine/skeleton/SkeletonClipper.h"
#include "engine/skeleton/SkeletonPose.h"
#include "engine/skeleton/SkeletonVertices.h"

namespace engine {

class SkeletonDrawWalk {
public:
    static constexpr int kMaxTriangles = 1 << 16;

    explicit SkeletonDrawWalk(std::string file = "") : file_(std::move(file)) {}

    // Calls drawSlot(slot, attachment) for every slot drawn; `clipper` is active
    // while the slot is masked. `world`: scratch for the masks' vertices.
    template <class DrawSlot>
    void run(const SkeletonPose& pose, SkeletonClipper& clipper, std::vector<float>& world,
             DrawSlot&& drawSlot) {
        int clipEnd = -1, budget = kMaxTriangles;
        clipper.end();
        for (int slot : pose.drawOrder()) {
            const SkeletonAttachment* a = pose.slots()[size_t(slot)].attachment;
            if (a && pose.slotVisible(slot)) {
                if (a->kind == SkeletonAttachment::Kind::Clipping) {
                    if (!clipper.active()) {
                        computeWorldVertices(pose, slot, *a, world);
                        if (clipper.begin(world, a))
                            clipEnd = a->endSlot;
                        else if (a->vertexCount > int(SkeletonClipper::kMaxPoints))
                            warnMaskTooLarge(*a);
                    }
                } else if (isDrawn(*a)) {
                    const int triangles = triangleCount(*a);
                    if (triangles > budget) {
                        warnOverBudget(pose, slot, triangles);
                    } else {
                        budget -= triangles;
                        drawSlot(slot, *a);
                    }
                }
            }
            if (clipper.active() && slot == clipEnd) clipper.end();
        }
        clipper.end();
    }

    static bool isDrawn(const SkeletonAttachment& a) {
        return a.kind == SkeletonAttachment::Kind::Region ||
               a.kind == SkeletonAttachment::Kind::Mesh;
    }
    static int triangleCount(const SkeletonAttachment& a) {
        return a.kind == SkeletonAttachment::Kind::Region ? 2 : int(a.triangles.size() / 3);
    }

private:
    void warnMaskTooLarge(const SkeletonAttachment& mask);
    void warnOverBudget(const SkeletonPose& pose, int slot, int triangles);

    std::string file_;
    bool warnedMask_ = false, warnedBudget_ = false;
};

}  // namespace engine
