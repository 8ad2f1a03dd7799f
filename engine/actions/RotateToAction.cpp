// RotateToAction.cpp — the start angle is kept as it is (no wrap into 0..360), so
// the node never jumps; only the arc is reduced. A zero-duration turn has no way to
// go, so it lands on the goal as written (equivalent, and readable in a dump).
#include "engine/actions/RotateToAction.h"

#include <cmath>

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace engine {

double RotateToAction::shorterArc(double from, double to) {
    double arc = std::fmod(to - from, 360.0);  // (-360, 360)
    if (arc > 180.0) arc -= 360.0;
    if (arc <= -180.0) arc += 360.0;
    return arc;
}

void RotateToAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (!target) return;
    start_ = target->rotation();
    end_ = duration_ > 0 ? static_cast<float>(start_ + shorterArc(start_, goal_)) : goal_;
}

void RotateToAction::update(float t) {
    if (!target_) return;
    target_->setRotation(lerp(start_, end_, t));
}

}  // namespace engine
