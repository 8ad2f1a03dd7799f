// RepeatAction.cpp — counts down instead of up, so no count can overflow.
#include "engine/actions/RepeatAction.h"

namespace engine {

RepeatAction::RepeatAction(const ActionRef& cycle, uint32_t times)
    : CompositeAction(cycle->duration() * static_cast<double>(times)),
      runner_(cycle),
      times_(times),
      cyclesLeft_(times) {}

void RepeatAction::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    cyclesLeft_ = times_;
    runner_.start(target);
}

std::optional<double> RepeatAction::advanceChildren(double slice) {
    if (cyclesLeft_ == 0) return slice;  // repeated zero times: done at once
    cyclesLeft_ -= runner_.advance(slice, cyclesLeft_, *this);
    if (stopped_ || cyclesLeft_ > 0) return std::nullopt;
    return runner_.overflow();
}

void RepeatAction::stop() {
    CompositeAction::stop();
    runner_.stop();
}

}  // namespace engine
