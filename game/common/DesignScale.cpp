/*
 * Reads My_ScreenSize afresh on every call, so each result is 0 until the launch has set it.
 */
#include "game/common/DesignScale.h"

#include "engine/core/Node.h"
#include "game/common/Globals.h"

float DesignScaleX(float x) {
    const float w = My_ScreenSize.width, h = My_ScreenSize.height;
    return x * w / (w < h ? 768.0f : 1024.0f);
}

float DesignScaleY(float y) {
    const float w = My_ScreenSize.width, h = My_ScreenSize.height;
    return y * h / (w > h ? 768.0f : 1024.0f);
}

float DesignScaleSum() {
    const float w = My_ScreenSize.width, h = My_ScreenSize.height;
    // At 568 x 320 this is 0.555 + 0.417 = 0.971, which halfSum() turns into 0.486.
    return w / (w < h ? 768.0f : 1024.0f) + h / (w > h ? 768.0f : 1024.0f);
}

namespace pellowin {
void setDesignScalePair(engine::Node& node) { node.setScale(DesignScaleX(1), DesignScaleY(1)); }
}  // namespace pellowin
