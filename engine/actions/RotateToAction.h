// RotateToAction.h — turns the node to an angle by the shorter arc.
#pragma once

#include "engine/actions/Actions.h"

namespace engine {

class RotateToAction final : public FiniteTimeAction {
public:
    RotateToAction(double seconds, float degrees) : FiniteTimeAction(seconds), goal_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // The signed turn in (-180, 180] that brings `from` onto an angle equivalent
    // to `to`.
    static double shorterArc(double from, double to);

private:
    float goal_;
    float start_ = 0;
    float end_ = 0;  // start + arc: equivalent to goal, reached without a jump
};

}  // namespace engine
