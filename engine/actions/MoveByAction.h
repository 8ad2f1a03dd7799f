// MoveByAction.h — moves the node by a displacement, stacking with other moves.
#pragma once

#include "engine/actions/PositionOffsetAction.h"

namespace engine {

class MoveByAction final : public PositionOffsetAction {
public:
    MoveByAction(double seconds, Vec2 delta) : PositionOffsetAction(seconds), delta_(delta) {}

protected:
    Vec2 offsetAt(float t) const override;

private:
    Vec2 delta_;
};

}  // namespace engine
