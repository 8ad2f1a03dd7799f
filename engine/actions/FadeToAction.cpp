// FadeToAction.cpp — integer fade; the last frame writes the target itself so no
// rounding can leave a picture at 254 or 1.
#include "engine/actions/FadeToAction.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

uint8_t FadeToAction::opacityAt(uint8_t from, uint8_t to, float t) {
    if (t == 1.0f) return to;
    double value = from + (static_cast<double>(to) - from) * t;
    return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

void FadeToAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (target) start_ = target->opacity();
}

void FadeToAction::update(float t) {
    if (!target_) return;
    target_->setOpacity(opacityAt(start_, end_, t));
}

}  // namespace engine
