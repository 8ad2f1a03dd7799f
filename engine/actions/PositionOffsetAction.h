// PositionOffsetAction.h — base of the relative moves (MoveBy, JumpBy).
//
// The node's position is start + offset(t), where start absorbs whatever other
// actions or code moved the node since this action last set it. Alone, the position
// is exactly start + offset(t) (no accumulated rounding); together with another
// relative move, both changes add up.
#pragma once

#include "engine/actions/Actions.h"

namespace engine {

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

}  // namespace engine
