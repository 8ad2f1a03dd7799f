// RotateByAction.cpp — linear turn from the angle at the start.
#include "engine/actions/RotateByAction.h"

#include "engine/core/Node.h"

namespace engine {

void RotateByAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (target) start_ = target->rotation();
}

void RotateByAction::update(float t) {
    if (!target_) return;
    double turned = t == 1.0f ? static_cast<double>(turn_) : static_cast<double>(turn_) * t;
    target_->setRotation(static_cast<float>(start_ + turned));
}

}  // namespace engine
