// View.cpp — the exact-fit mapping between surface pixels and design points.
//
// Before a design resolution is set the design area is the frame itself (factor 1),
// so an early touch or a degenerate size never divides by zero.
#include "engine/core/View.h"

namespace engine {

void View::setFrameSize(Size pixels) { frame_ = pixels; }

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    (void)policy;  // exact fit is the only policy the game uses
    design_ = Size(width, height);
}

float View::scaleX() const {
    if (design_.width <= 0 || frame_.width <= 0) return 1.0f;
    return frame_.width / design_.width;
}

float View::scaleY() const {
    if (design_.height <= 0 || frame_.height <= 0) return 1.0f;
    return frame_.height / design_.height;
}

Vec2 View::viewToDesign(Vec2 pixels) const {
    return {pixels.x / scaleX(), (frame_.height - pixels.y) / scaleY()};
}

Vec2 View::designToView(Vec2 design) const {
    return {design.x * scaleX(), frame_.height - design.y * scaleY()};
}

}  // namespace engine
