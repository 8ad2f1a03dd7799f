// MoveByAction.cpp — a straight relative move.
#include "engine/actions/MoveByAction.h"

namespace engine {

Vec2 MoveByAction::offsetAt(float t) const {
    if (t == 1.0f) return delta_;
    return Vec2(static_cast<float>(static_cast<double>(delta_.x) * t),
                static_cast<float>(static_cast<double>(delta_.y) * t));
}

}  // namespace engine
