// InstantActions.h — the zero-duration actions: show, hide and the call-back.
#pragma once

#include <functional>

#include "engine/actions/Actions.h"

namespace engine {

// ---- InstantAction: base of the zero-duration actions (Show, Hide, CallFunc).
//
// The effect happens once per run, in the step() that starts it, with all of that
// step's time handed on as overflow.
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

// ---- VisibilityAction: Show or Hide: sets the node's visibility at once.
class VisibilityAction final : public InstantAction {
public:
    explicit VisibilityAction(bool visible) : visible_(visible) {}

protected:
    void perform() override;

private:
    bool visible_;
};

// ---- CallFuncAction: calls a function at once, as a step of a composite.
class CallFuncAction final : public InstantAction {
public:
    explicit CallFuncAction(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void perform() override;

private:
    std::function<void()> fn_;
};

}  // namespace engine
