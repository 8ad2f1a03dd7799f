// CompositeAction.cpp
#include "engine/actions/CompositeAction.h"

#include <algorithm>

#include "engine/actions/ForwardDrive.h"

namespace engine {

void CompositeAction::step(double dt) {
    const double slice = std::max(0.0, dt);
    if (done_ || stopped_) {
        overflow_ = slice;
        return;
    }
    Ref<Action> keepAlive(this);  // a call-back child may stop and drop us
    elapsed_ += slice;
    const std::optional<double> leftover = advanceChildren(slice);
    // A stop from inside a child leaves done_ and overflow_ untouched, though elapsed_ already
    // counts this slice.
    if (stopped_) return;
    // An empty result means a child still runs, which also resets overflow_ to zero.
    done_ = leftover.has_value();
    overflow_ = leftover.value_or(0.0);
}

void CompositeAction::update(float t) { driveForwardTo(*this, t); }

}  // namespace engine
