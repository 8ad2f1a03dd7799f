// DrawOrderTimeline.cpp — offsets to permutations, and applying them.
#include "engine/skeleton/DrawOrderTimeline.h"

#include <algorithm>

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

// Steps a pose's draw order from key to key, with nothing blended in between. orderFromOffsets
// turns a key's slot offsets into a full order ahead of time, addKey stores it, and apply copies
// the order of the last key at or before the time into the pose. Times and orders are parallel
// vectors, and the binary search needs keys added in ascending time.
void DrawOrderTimeline::addKey(float time, std::vector<int> order) {
    times_.push_back(time);
    orders_.push_back(std::move(order));
}

void DrawOrderTimeline::apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const {
    if (!blend.discrete) return;
    if (times_.empty() || time < times_.front()) {
        resetToSetup(pose);
        return;
    }
    const auto it = std::upper_bound(times_.begin(), times_.end(), time);
    const std::vector<int>& order = orders_[size_t(it - times_.begin()) - 1];
    if (order.empty()) pose.resetDrawOrder();
    else pose.drawOrder() = order;
}

void DrawOrderTimeline::resetToSetup(SkeletonPose& pose, float alpha) const {
    if (alpha > 0) pose.resetDrawOrder();
}

std::vector<int> DrawOrderTimeline::orderFromOffsets(
    int slotCount, const std::vector<std::pair<int, int>>& offsets) {
    std::vector<int> order(size_t(slotCount), -1);
    std::vector<int> unchanged;
    int original = 0;
    for (const auto& [slot, offset] : offsets) {
        if (slot < original || slot >= slotCount) return {};
        while (original != slot) unchanged.push_back(original++);
        const long target = long(original) + offset;
        if (target < 0 || target >= slotCount || order[size_t(target)] != -1) return {};
        order[size_t(target)] = original++;
    }
    while (original < slotCount) unchanged.push_back(original++);
    // Slots without an offset fill the free places from the back, which keeps their relative
    // order: four slots with the pair {0, +2} give 1, 2, 0, 3.
    for (int i = slotCount - 1; i >= 0; --i) {
        if (order[size_t(i)] != -1) continue;
        if (unchanged.empty()) return {};
        order[size_t(i)] = unchanged.back();
        unchanged.pop_back();
    }
    return order;
}

}  // namespace engine
