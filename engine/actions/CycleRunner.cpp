// CycleRunner.cpp
#include "engine/actions/CycleRunner.h"

#include <algorithm>

namespace engine {

void CycleRunner::start(Node* target) {
    target_ = target;
    overflow_ = 0;
    cycle_->startWithTarget(target);
    needsRestart_ = false;
}

uint32_t CycleRunner::advance(double dt, uint32_t maxCycles, const Action& owner) {
    uint32_t completed = 0;
    double remaining = std::max(0.0, dt);
    overflow_ = 0;
    while (completed < maxCycles) {
        // The restart is put off from the end of one cycle to here, so the child picks up its
        // start state only when the next cycle is due.
        if (needsRestart_) {
            cycle_->startWithTarget(target_);
            needsRestart_ = false;
        }
        double before = remaining;
        cycle_->step(remaining);
        if (owner.isStopped() || !cycle_->isDone()) return completed;
        ++completed;
        needsRestart_ = true;
        remaining = cycle_->overflow();
        overflow_ = remaining;
        // Going round again requires remaining to have shrunk; a zero-length cycle leaves it equal
        // and would otherwise loop until maxCycles.
        if (!(remaining < before)) break;  // consumed nothing: one cycle this frame
    }
    return completed;
}

void CycleRunner::stop() {
    if (!needsRestart_ && !cycle_->isDone()) cycle_->stop();
}

}  // namespace engine
