// SequenceAction.cpp
#include "engine/actions/SequenceAction.h"

#include <algorithm>

#include "engine/actions/ForwardDrive.h"

namespace engine {

double SequenceAction::totalDuration(const std::vector<ActionRef>& steps) {
    double total = 0;
    for (const auto& s : steps) total += s->duration();
    return total;
}

SequenceAction::SequenceAction(std::vector<ActionRef> steps)
    : FiniteTimeAction(totalDuration(steps)), steps_(std::move(steps)) {}

void SequenceAction::beginStep(std::size_t index) {
    current_ = index;
    if (current_ < steps_.size()) steps_[current_]->startWithTarget(target_);
}

void SequenceAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    beginStep(0);
}

void SequenceAction::step(double dt) {
    if (done_ || stopped_) {
        overflow_ = std::max(0.0, dt);
        return;
    }
    Ref<Action> keepAlive(this);  // a call-back step may stop and drop us
    double remaining = std::max(0.0, dt);
    firstTick_ = false;
    elapsed_ += remaining;
    while (current_ < steps_.size()) {
        FiniteTimeAction& running = *steps_[current_];
        running.step(remaining);
        if (stopped_) return;
        if (!running.isDone()) {
            overflow_ = 0;
            return;
        }
        remaining = running.overflow();
        beginStep(current_ + 1);
    }
    done_ = true;
    overflow_ = remaining;
}

void SequenceAction::update(float t) { driveForwardTo(*this, t); }

void SequenceAction::stop() {
    FiniteTimeAction::stop();
    if (current_ < steps_.size()) steps_[current_]->stop();
}

}  // namespace engine
