// MoveToAction.h — moves the node in a straight line to a fixed point.
#pragma once

#include "engine/actions/Actions.h"

namespace engine {

class MoveToAction final : public FiniteTimeAction {
public:
    MoveToAction(double seconds, Vec2 destination);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 destination_;
    Vec2 start_;
};

}  // namespace engine
