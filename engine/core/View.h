// View.h — the drawing surface as the engine sees it.
//
// Frame size: surface pixels. Design resolution: the area every position is written
// in. Exact fit maps the design area onto the whole frame with two independent
// factors (frame width / design width, frame height / design height).
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

enum class ResolutionPolicy { ExactFit };

class View {
public:
    void setFrameSize(Size pixels);
    Size frameSize() const { return frame_; }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size designSize() const { return design_; }
    float scaleX() const;   // pixels per design point, horizontally
    float scaleY() const;   // pixels per design point, vertically
    // View pixels (origin top-left) → drawing coordinates (origin bottom-left).
    Vec2 viewToDesign(Vec2 pixels) const;
    // Drawing coordinates → view pixels; the inverse of viewToDesign.
    Vec2 designToView(Vec2 design) const;

private:
    Size frame_;
    Size design_;
};

}  // namespace engine
