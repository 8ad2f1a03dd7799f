// JumpByAction.h — hops along a displacement: `jumps` parabolic arcs of `height`
// points above the straight line (below it when the height is negative, a dip).
#pragma once

#include "engine/actions/PositionOffsetAction.h"

namespace engine {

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

}  // namespace engine
