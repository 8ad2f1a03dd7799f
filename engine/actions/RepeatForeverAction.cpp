// RepeatForeverAction.cpp
#include "engine/actions/RepeatForeverAction.h"

#include <cstdint>
#include <limits>

namespace engine {

// Passes each time step to a cycle runner for as long as the action is not stopped.
void RepeatForeverAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    runner_.start(target);
}

void RepeatForeverAction::step(double dt) {
    if (stopped_) return;
    Ref<Action> keepAlive(this);  // a call-back may stop and drop us
    // The limit is given afresh on each step, so it never runs down.
    runner_.advance(dt, std::numeric_limits<uint32_t>::max(), *this);
}

void RepeatForeverAction::stop() {
    Action::stop();
    runner_.stop();
}

}  // namespace engine
