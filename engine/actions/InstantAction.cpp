// InstantAction.cpp — guards the effect so it happens once per run even when an
// easing wrapper feeds it several fractions.
#include "engine/actions/InstantAction.h"

namespace engine {

void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    performed_ = false;
}

void InstantAction::update(float t) {
    if (performed_ || t < 1.0f) return;
    performed_ = true;
    perform();
}

}  // namespace engine
