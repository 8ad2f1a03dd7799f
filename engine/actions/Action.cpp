// Action.cpp — the root of every action (which node it drives, whether it was stopped
// early) and the clock of an action with a known duration.
//
// A leaf action only says what the node looks like at fraction t (update); this file
// turns engine time into that fraction, decides when the step is reached (within
// kActionTimeTolerance) and keeps the surplus for the composite that owns the step.
#include "engine/actions/Actions.h"

#include <algorithm>

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
}

// The target is kept: the action manager may still look the action up by node while
// it removes it.
void Action::stop() { stopped_ = true; }

// ---- FiniteTimeAction
void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    overflow_ = 0;
    done_ = false;
}

void FiniteTimeAction::step(double dt) {
    if (done_) {
        overflow_ = std::max(0.0, dt);
        return;
    }
    elapsed_ += std::max(0.0, dt);
    if (elapsed_ + kActionTimeTolerance >= duration_) {
        // Marked done before the last update so a call-back that inspects or stops
        // the action sees it finished.
        done_ = true;
        overflow_ = std::max(0.0, elapsed_ - duration_);
        update(1.0f);
        return;
    }
    overflow_ = 0;
    update(static_cast<float>(elapsed_ / duration_));
}

bool FiniteTimeAction::isDone() const { return done_; }

}  // namespace engine
