// PositionOffsetAction.cpp — stacking relative moves.
#include "engine/actions/PositionOffsetAction.h"

#include "engine/core/Node.h"

namespace engine {

// Keeps a movable start point and the last position written, and places the node at start plus the
// subclass's offset.
void PositionOffsetAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (!target) return;
    start_ = target->position();
    lastSet_ = start_;
}

void PositionOffsetAction::update(float t) {
    if (!target_) return;
    // Outside movement shifts the start: with lastSet_.x at 10 and the node at 13, start_.x grows
    // by 3.
    start_ = start_ + (target_->position() - lastSet_);
    Vec2 offset = offsetAt(t);
    lastSet_ = Vec2(static_cast<float>(static_cast<double>(start_.x) + offset.x),
                    static_cast<float>(static_cast<double>(start_.y) + offset.y));
    target_->setPosition(lastSet_);
}

}  // namespace engine
