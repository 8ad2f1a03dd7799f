// Touch.h — one finger on the glass.
//
// Locations are view (surface) pixels, origin top-left. Director::convertToGL maps
// them to drawing coordinates (design points, origin bottom-left).
#pragma once

#include "engine/core/Geometry.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;          // view pixels, now
    Vec2 previousLocation;  // view pixels, at the previous event of this touch
    Vec2 startLocation;     // view pixels, at touch-began
};

}  // namespace engine
