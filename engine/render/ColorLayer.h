// ColorLayer.h — a layer filled with one RGBA colour.
#pragma once

#include "engine/core/Layer.h"

namespace engine {

class ColorLayer : public Layer {
public:
    static Ref<ColorLayer> create(Color4B color, float width, float height);
    static Ref<ColorLayer> create(Color4B color);   // the design size
    const char* className() const override { return "ColorLayer"; }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;
};

}  // namespace engine
