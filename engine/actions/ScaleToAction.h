// ScaleToAction.h — scales the node to fixed x and y factors.
#pragma once

#include "engine/actions/Actions.h"

namespace engine {

class ScaleToAction final : public FiniteTimeAction {
public:
    ScaleToAction(double seconds, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

}  // namespace engine
