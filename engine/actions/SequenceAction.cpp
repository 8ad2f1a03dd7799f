// SequenceAction.cpp
#include "engine/actions/SequenceAction.h"

namespace engine {

// Runs one step at a time, passing leftover time along until a step is unfinished or the list
// ends. The index current_ marks the running step and equals the list size once all are done.
double SequenceAction::totalDuration(const std::vector<ActionRef>& steps) {
    double total = 0;
    for (const auto& s : steps) total += s->duration();
    return total;
}

// The base is initialised first, so the total is read before steps is moved from.
SequenceAction::SequenceAction(std::vector<ActionRef> steps)
    : CompositeAction(totalDuration(steps)), steps_(std::move(steps)) {}

void SequenceAction::beginStep(std::size_t index) {
    current_ = index;
    if (current_ < steps_.size()) steps_[current_]->startWithTarget(target_);
}

void SequenceAction::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    beginStep(0);
}

std::optional<double> SequenceAction::advanceChildren(double slice) {
    double remaining = slice;
    while (current_ < steps_.size()) {
        FiniteTimeAction& running = *steps_[current_];
        running.step(remaining);
        if (stopped_ || !running.isDone()) return std::nullopt;
        // A step with 0.3 s left that gets 0.5 leaves 0.2 for the next.
        remaining = running.overflow();
        beginStep(current_ + 1);
    }
    return remaining;
}

void SequenceAction::stop() {
    CompositeAction::stop();
    if (current_ < steps_.size()) steps_[current_]->stop();
}

}  // namespace engine
