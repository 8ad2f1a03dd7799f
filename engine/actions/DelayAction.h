// DelayAction.h — a step that only lets time pass.
#pragma once

#include "engine/actions/Actions.h"

namespace engine {

class DelayAction final : public FiniteTimeAction {
public:
    explicit DelayAction(double seconds) : FiniteTimeAction(seconds) {}
    void update(float) override {}
};

}  // namespace engine
