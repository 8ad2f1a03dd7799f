// SpawnAction.cpp
#include "engine/actions/SpawnAction.h"

#include <algorithm>

#include "engine/actions/ForwardDrive.h"

namespace engine {

double SpawnAction::longestDuration(const std::vector<ActionRef>& parts) {
    double longest = 0;
    for (const auto& p : parts) longest = std::max(longest, p->duration());
    return longest;
}

SpawnAction::SpawnAction(std::vector<ActionRef> parts)
    : FiniteTimeAction(longestDuration(parts)), parts_(std::move(parts)) {}

void SpawnAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    for (auto& p : parts_) p->startWithTarget(target);
}

void SpawnAction::step(double dt) {
    if (done_ || stopped_) {
        overflow_ = std::max(0.0, dt);
        return;
    }
    Ref<Action> keepAlive(this);  // a call-back part may stop and drop us
    double slice = std::max(0.0, dt);
    firstTick_ = false;
    elapsed_ += slice;
    bool allDone = true;
    double leftover = slice;
    for (auto& p : parts_) {
        if (p->isDone()) continue;
        p->step(slice);
        if (stopped_) return;
        if (p->isDone())
            leftover = std::min(leftover, p->overflow());
        else
            allDone = false;
    }
    done_ = allDone;
    overflow_ = allDone ? leftover : 0;
}

void SpawnAction::update(float t) { driveForwardTo(*this, t); }

void SpawnAction::stop() {
    FiniteTimeAction::stop();
    for (auto& p : parts_)
        if (!p->isDone()) p->stop();
}

}  // namespace engine
