// SpawnAction.cpp
#include "engine/actions/SpawnAction.h"

#include <algorithm>

namespace engine {

// Starts all parts on one target and gives each unfinished one the same slice, reporting leftover
// time once none is still running.
double SpawnAction::longestDuration(const std::vector<ActionRef>& parts) {
    double longest = 0;
    for (const auto& p : parts) longest = std::max(longest, p->duration());
    return longest;
}

SpawnAction::SpawnAction(std::vector<ActionRef> parts)
    : CompositeAction(longestDuration(parts)), parts_(std::move(parts)) {}

void SpawnAction::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    for (auto& p : parts_) p->startWithTarget(target);
}

std::optional<double> SpawnAction::advanceChildren(double slice) {
    bool allDone = true;
    // The smallest overflow wins: with a slice of 0.5, parts needing 0.3 and 0.1 leave 0.2 and
    // 0.4, so 0.2 is handed on. With no parts the whole slice is returned.
    double leftover = slice;
    for (auto& p : parts_) {
        if (p->isDone()) continue;
        p->step(slice);
        // A part's step may stop this spawn, and the remaining parts must then not advance.
        if (stopped_) return std::nullopt;
        if (p->isDone())
            leftover = std::min(leftover, p->overflow());
        else
            allDone = false;
    }
    if (!allDone) return std::nullopt;
    return leftover;
}

void SpawnAction::stop() {
    CompositeAction::stop();
    for (auto& p : parts_)
        if (!p->isDone()) p->stop();
}

}  // namespace engine
