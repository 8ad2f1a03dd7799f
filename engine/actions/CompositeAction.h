// CompositeAction.h — the clock shared by Sequence, Spawn and Repeat.
//
// A composite's own time is the sum of what it handed its children, never a fraction
// it computes: step() clamps dt, keeps the composite alive through call-back children
// that stop and drop it, and turns the children's answer into done / overflow. An
// easing drives a composite forward through update(t) (see ForwardDrive.h).
//
// A finished or stopped composite hands the whole of dt on and touches no child.
// A composite stopped from inside a child's step stays exactly as it was left.
#pragma once

#include <optional>

#include "engine/actions/Actions.h"

namespace engine {

class CompositeAction : public FiniteTimeAction {
public:
    void step(double dt) final;
    void update(float t) final;

protected:
    using FiniteTimeAction::FiniteTimeAction;

    // Shares `slice` seconds (>= 0) among the children. Returns the time left over
    // once every child is finished; nothing while one still runs, or when a child's
    // call-back stopped this composite.
    virtual std::optional<double> advanceChildren(double slice) = 0;
};

}  // namespace engine
