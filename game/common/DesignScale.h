// DesignScale.h — from the 1024 x 768 reference the game's positions are written in
// to the 568 x 320 design area (through My_ScreenSize).
#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// x × W / (W < H ? 768 : 1024)
float DesignScaleX(float x);
// y × H / (W > H ? 768 : 1024)
float DesignScaleY(float y);
// W / (W < H ? 768 : 1024) + H / (W > H ? 768 : 1024)
float DesignScaleSum();

namespace pellowin {
// A reference point (x, y) in design points.
inline engine::Vec2 designPoint(float x, float y) { return {DesignScaleX(x), DesignScaleY(y)}; }
inline engine::Vec2 designPoint(engine::Vec2 reference) { return designPoint(reference.x, reference.y); }
// The design scale pair: scale x DesignScaleX(1), scale y DesignScaleY(1) ("scaled to
// the screen").
void setDesignScalePair(engine::Node& node);
// The uniform rest scale of buttons, labels, skeletons and strip letters.
inline float halfSum() { return DesignScaleSum() * 0.5f; }
}  // namespace pellowin
