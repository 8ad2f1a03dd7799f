// InstantActions.cpp — see InstantActions.h.
#include "engine/actions/InstantActions.h"

#include "engine/core/Node.h"

namespace engine {

// ---- InstantAction: guards the effect so it happens once per run even when an
// easing wrapper feeds it several fractions.
void InstantAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    performed_ = false;
}

void InstantAction::update(float t) {
    if (performed_ || t < 1.0f) return;
    performed_ = true;
    perform();
}

// ---- VisibilityAction
void VisibilityAction::perform() {
    if (target_) target_->setVisible(visible_);
}

// ---- CallFuncAction: the call may stop this very action (or all of the node's):
// the action keeps itself alive until the call has returned.
void CallFuncAction::perform() {
    if (!fn_) return;
    Ref<Action> keepAlive(this);
    fn_();
}

}  // namespace engine
