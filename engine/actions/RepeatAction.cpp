// RepeatAction.cpp — counts down instead of up, so no count can overflow.
#include "engine/actions/RepeatAction.h"

#include <algorithm>

#include "engine/actions/ForwardDrive.h"

namespace engine {

RepeatAction::RepeatAction(const ActionRef& cycle, uint32_t times)
    : FiniteTimeAction(cycle->duration() * static_cast<double>(times)),
      runner_(cycle),
      times_(times),
      cyclesLeft_(times) {}

void RepeatAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    cyclesLeft_ = times_;
    runner_.start(target);
}

void RepeatAction::step(double dt) {
    double slice = std::max(0.0, dt);
    if (done_ || stopped_) {
        overflow_ = slice;
        return;
    }
    Ref<Action> keepAlive(this);  // a call-back may stop and drop us
    firstTick_ = false;
    elapsed_ += slice;
    if (cyclesLeft_ > 0) {
        cyclesLeft_ -= runner_.advance(slice, cyclesLeft_, *this);
        if (stopped_) return;
        if (cyclesLeft_ > 0) {
            overflow_ = 0;
            return;
        }
        slice = runner_.overflow();
    }
    done_ = true;
    overflow_ = slice;
}

void RepeatAction::update(float t) { driveForwardTo(*this, t); }

void RepeatAction::stop() {
    FiniteTimeAction::stop();
    runner_.stop();
}

}  // namespace engine
