// ForwardDrive.h — lets an easing drive a composite through update(t).
//
// A composite cannot be set to an arbitrary fraction (its steps have effects and
// start values), so the eased fraction is turned into engine time and the composite
// is stepped forward to it. Fractions that go back (overshooting curves) hold it
// still until time moves on again; t = 1 always finishes it.
#pragma once

#include <algorithm>

#include "engine/actions/Actions.h"

namespace engine {

inline void driveForwardTo(FiniteTimeAction& composite, float t) {
    if (composite.isDone()) return;
    double wanted = static_cast<double>(std::min(t, 1.0f)) * composite.duration();
    double ahead = wanted - composite.elapsed();
    if (t >= 1.0f)
        composite.step(std::max(ahead, 0.0) + kActionTimeTolerance * 0.5);
    else if (ahead > 0)
        composite.step(ahead);
}

}  // namespace engine
