// RotateByAction.h — turns the node by an angle (degrees, positive clockwise).
#pragma once

#include "engine/actions/Actions.h"

namespace engine {

class RotateByAction final : public FiniteTimeAction {
public:
    RotateByAction(double seconds, float degrees) : FiniteTimeAction(seconds), turn_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float turn_;
    float start_ = 0;
};

}  // namespace engine
