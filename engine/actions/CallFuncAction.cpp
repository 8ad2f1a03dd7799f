// CallFuncAction.cpp — the call may stop this very action (or all of the node's):
// the action keeps itself alive until the call has returned.
#include "engine/actions/CallFuncAction.h"

namespace engine {

void CallFuncAction::perform() {
    if (!fn_) return;
    Ref<Action> keepAlive(this);
    fn_();
}

}  // namespace engine
