// Action.cpp — the root of every action: which node it drives and whether it was
// stopped early. Depends on nothing but Actions.h.
#include "engine/actions/Actions.h"

namespace engine {

void Action::startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
}

// The target is kept: the action manager may still look the action up by node while
// it removes it.
void Action::stop() { stopped_ = true; }

}  // namespace engine
