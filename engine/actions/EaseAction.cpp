// EaseAction.cpp
#include "engine/actions/EaseAction.h"

namespace engine {

EaseAction::EaseAction(const ActionRef& inner, Curve curve)
    : FiniteTimeAction(inner->duration()), inner_(inner), curve_(std::move(curve)) {}

void EaseAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

// The curve is bypassed at exactly 1, so its rounding cannot keep the wrapped action from its end;
// other results pass on unclamped, overshoot included.
void EaseAction::update(float t) { inner_->update(t == 1.0f ? 1.0f : curve_(t)); }

void EaseAction::stop() {
    FiniteTimeAction::stop();
    inner_->stop();
}

}  // namespace engine
