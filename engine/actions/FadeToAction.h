// FadeToAction.h — changes the node's opacity (integer 0..255) to a fixed value.
#pragma once

#include <cstdint>

#include "engine/actions/Actions.h"

namespace engine {

class FadeToAction final : public FiniteTimeAction {
public:
    FadeToAction(double seconds, uint8_t opacity) : FiniteTimeAction(seconds), end_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

    // Opacity at fraction t between two values: rounded to nearest, clamped to
    // 0..255, exactly `to` at t = 1.
    static uint8_t opacityAt(uint8_t from, uint8_t to, float t);

private:
    uint8_t end_;
    uint8_t start_ = 255;
};

}  // namespace engine
