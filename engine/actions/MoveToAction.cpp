// MoveToAction.cpp — absolute move: sets the position outright every frame.
#include "engine/actions/MoveToAction.h"

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace engine {

// Interpolates from the position read at start to a fixed destination, so the path depends on
// where the node stands when the action begins, and each update overwrites moves made by others.
MoveToAction::MoveToAction(double seconds, Vec2 destination)
    : FiniteTimeAction(seconds), destination_(destination) {}

void MoveToAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (target) start_ = target->position();
}

void MoveToAction::update(float t) {
    if (!target_) return;
    target_->setPosition(Vec2(lerp(start_.x, destination_.x, t), lerp(start_.y, destination_.y, t)));
}

}  // namespace engine
