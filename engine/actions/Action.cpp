// Action.cpp — the root of every action: which node it drives and whether it was
// stopped early. Depends on nothing but Actions.h.
#include "engine/actions/Actions.h"

#include "engine/actions/ActionManager.h"

namespace engine {

// Making an action is what first needs the manager: the director gets one here, so a
// program that never makes one never carries it.
Action::Action() { ActionManager::installIfMissing(); }

void Action::startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
}

// The target is kept: the action manager may still look the action up by node while
// it removes it.
void Action::stop() { stopped_ = true; }

}  // namespace engine
