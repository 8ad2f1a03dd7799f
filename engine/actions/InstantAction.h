// InstantAction.h — base of the zero-duration actions (Show, Hide, CallFunc).
//
// The effect happens once per run, in the step() that starts it, with all of that
// step's time handed on as overflow.
#pragma once

#include "engine/actions/Actions.h"

namespace engine {

class InstantAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    InstantAction() : FiniteTimeAction(0) {}
    virtual void perform() = 0;

private:
    bool performed_ = false;
};

}  // namespace engine
