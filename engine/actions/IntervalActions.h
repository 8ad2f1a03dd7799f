// IntervalActions.h — the actions that change one property over a duration: delay,
// the absolute and relative moves, the jump, scale, the two rotations and the fade.
// Each says only what the node looks like at fraction t (update); FiniteTimeAction
// (Actions.h) turns engine time into that fraction.
#pragma once

#include <cstdint>

#include "engine/actions/Actions.h"

namespace engine {

// ---- DelayAction: a step that only lets time pass.
class DelayAction final : public FiniteTimeAction {
public:
    explicit DelayAction(double seconds) : FiniteTimeAction(seconds) {}
    void update(float) override {}
};

// ---- PositionOffsetAction: base of the relative moves (MoveBy, JumpBy).
//
// The node's position is start + offset(t), where start absorbs whatever other
// actions or code moved the node since this action last set it. Alone, the position
// is exactly start + offset(t) (no accumulated rounding); together with another
// relative move, both changes add up.
class PositionOffsetAction : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    explicit PositionOffsetAction(double seconds) : FiniteTimeAction(seconds) {}
    // Displacement from the start at fraction t; offsetAt(0) must be (0, 0).
    virtual Vec2 offsetAt(float t) const = 0;

private:
    Vec2 start_;
    Vec2 lastSet_;
};

// ---- MoveByAction: moves the node by a displacement, stacking with other moves.
class MoveByAction final : public PositionOffsetAction {
public:
    MoveByAction(double seconds, Vec2 delta) : PositionOffsetAction(seconds), delta_(delta) {}

protected:
    Vec2 offsetAt(float t) const override;

private:
    Vec2 delta_;
};

// ---- MoveToAction: moves the node in a straight line to a fixed point.
class MoveToAction final : public FiniteTimeAction {
public:
    MoveToAction(double seconds, Vec2 destination);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Vec2 destination_;
    Vec2 start_;
};

// ---- JumpByAction: hops along a displacement: `jumps` parabolic arcs of `height`
// points above the straight line (below it when the height is negative, a dip).
class JumpByAction final : public PositionOffsetAction {
public:
    JumpByAction(double seconds, Vec2 delta, float height, int jumps);

protected:
    Vec2 offsetAt(float t) const override;

private:
    Vec2 delta_;
    float height_;
    int jumps_;
};

// ---- ScaleToAction: scales the node to fixed x and y factors.
class ScaleToAction final : public FiniteTimeAction {
public:
    ScaleToAction(double seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

// ---- RotateToAction: turns the node to an angle by the shorter arc.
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

// ---- RotateByAction: turns the node by an angle (degrees, positive clockwise).
class RotateByAction final : public FiniteTimeAction {
public:
    RotateByAction(double seconds, float degrees) : FiniteTimeAction(seconds), turn_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float turn_;
    float start_ = 0;
};

// ---- FadeToAction: changes the node's opacity (integer 0..255) to a fixed value.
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
