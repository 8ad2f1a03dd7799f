// IntervalActions.cpp — see IntervalActions.h.
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/Lerp.h"
#include "engine/core/Node.h"

namespace engine {

// ---- PositionOffsetAction: stacking relative moves.
void PositionOffsetAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (!target) return;
    start_ = target->position();
    lastSet_ = start_;
}

void PositionOffsetAction::update(float t) {
    if (!target_) return;
    start_ = start_ + (target_->position() - lastSet_);
    Vec2 offset = offsetAt(t);
    lastSet_ = Vec2(static_cast<float>(static_cast<double>(start_.x) + offset.x),
                    static_cast<float>(static_cast<double>(start_.y) + offset.y));
    target_->setPosition(lastSet_);
}

// ---- MoveByAction: a straight relative move.
Vec2 MoveByAction::offsetAt(float t) const {
    if (t == 1.0f) return delta_;
    return Vec2(static_cast<float>(static_cast<double>(delta_.x) * t),
                static_cast<float>(static_cast<double>(delta_.y) * t));
}

// ---- MoveToAction: absolute move: sets the position outright every frame.
MoveToAction::MoveToAction(double seconds, Vec2 destination)
    : FiniteTimeAction(seconds), destination_(destination) {}

void MoveToAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (target) start_ = target->position();
}

void MoveToAction::update(float t) {
    if (!target_) return;
    target_->setPosition(
        Vec2(lerp(start_.x, destination_.x, t), lerp(start_.y, destination_.y, t)));
}

// ---- JumpByAction: each arc is 4·h·f·(1 − f) over the arc's own fraction f, so it
// leaves and meets the line with the same slope and peaks at h half-way.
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

// ---- ScaleToAction: both factors move linearly from the values at the start.
ScaleToAction::ScaleToAction(double seconds, float scaleX, float scaleY)
    : FiniteTimeAction(seconds), endX_(scaleX), endY_(scaleY) {}

void ScaleToAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (!target) return;
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleToAction::update(float t) {
    if (!target_) return;
    target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

// ---- RotateToAction: the start angle is kept as it is (no wrap into 0..360), so
// the node never jumps; only the arc is reduced. A zero-duration turn has no way to
// go, so it lands on the goal as written (equivalent, and readable in a dump).
double RotateToAction::shorterArc(double from, double to) {
    double arc = std::fmod(to - from, 360.0);  // (-360, 360)
    if (arc > 180.0) arc -= 360.0;
    if (arc <= -180.0) arc += 360.0;
    return arc;
}

void RotateToAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (!target) return;
    start_ = target->rotation();
    end_ = duration_ > 0 ? static_cast<float>(start_ + shorterArc(start_, goal_)) : goal_;
}

void RotateToAction::update(float t) {
    if (!target_) return;
    target_->setRotation(lerp(start_, end_, t));
}

// ---- RotateByAction: linear turn from the angle at the start.
void RotateByAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    if (target) start_ = target->rotation();
}

void RotateByAction::update(float t) {
    if (!target_) return;
    double turned = t == 1.0f ? static_cast<double>(turn_) : static_cast<double>(turn_) * t;
    target_->setRotation(static_cast<float>(start_ + turned));
}

// ---- FadeToAction: integer fade; the last frame writes the target itself so no
// rounding can leave a picture at 254 or 1.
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
