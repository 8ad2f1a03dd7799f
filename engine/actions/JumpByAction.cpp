// JumpByAction.cpp — each arc is 4·h·f·(1 − f) over the arc's own fraction f, so it
// leaves and meets the line with the same slope and peaks at h half-way.
#include "engine/actions/JumpByAction.h"

#include <algorithm>
#include <cmath>

namespace engine {

JumpByAction::JumpByAction(double seconds, Vec2 delta, float height, int jumps)
    : PositionOffsetAction(seconds), delta_(delta), height_(height), jumps_(std::max(0, jumps)) {}

Vec2 JumpByAction::offsetAt(float t) const {
    if (t == 1.0f) return delta_;
    double arcs = static_cast<double>(t) * jumps_;
    double f = arcs - std::floor(arcs);
    double lift = 4.0 * height_ * f * (1.0 - f);
    return Vec2(static_cast<float>(static_cast<double>(delta_.x) * t),
                static_cast<float>(static_cast<double>(delta_.y) * t + lift));
}

}  // namespace engine
