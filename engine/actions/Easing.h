// Easing.h — an action run on an eased clock; the curves are in Actions.h
// (engine::easing); both are defined in Easing.cpp.
#pragma once

#include <functional>

#include "engine/actions/Actions.h"

namespace engine {

// ---- EaseAction: runs an action on an eased clock: the wrapped action sees
// curve(t) instead of t. The duration is the wrapped action's.
class EaseAction final : public FiniteTimeAction {
public:
    using Curve = std::function<float(float)>;
    EaseAction(const ActionRef& inner, Curve curve);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    ActionRef inner_;
    Curve curve_;
};

}  // namespace engine
