// ScaleToAction.cpp — both factors move linearly from the values at the start.
#include "engine/actions/ScaleToAction.h"

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace engine {

ScaleToAction::ScaleToAction(double seconds, float scaleX, float scaleY)
    : FiniteTimeAction(seconds), endX_(scaleX), endY_(scaleY) {}

void ScaleToAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (!target) return;
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleToAction::update(float t) {
    if (!target_) return;
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

}  // namespace engine
