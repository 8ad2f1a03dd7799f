// ColorLayer.cpp — an untextured rectangle over the layer's content size.
//
// The colour's alpha becomes the node's opacity, so fading actions act on it.
#include "engine/render/ColorLayer.h"

#include "engine/render/QuadEmitter.h"

namespace engine {
namespace {

constexpr float kDesignWidth = 568, kDesignHeight = 320;

}  // namespace

Ref<ColorLayer> ColorLayer::create(Color4B color, float width, float height) {
    Ref<ColorLayer> layer = makeRef<ColorLayer>();
    if (!layer->init()) return nullptr;
    layer->setColor(Color3B{color.r, color.g, color.b});
    layer->setOpacity(color.a);
    layer->setContentSize(Size(width, height));
    return layer;
}

Ref<ColorLayer> ColorLayer::create(Color4B color) {
    // A layer starts at the design size; the fallback covers a layer built before
    // any view exists.
    const Size size = makeRef<Layer>()->contentSize();
    if (size.width > 0 && size.height > 0) return create(color, size.width, size.height);
    return create(color, kDesignWidth, kDesignHeight);
}

void ColorLayer::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Size size = contentSize();
    if (size.width <= 0 || size.height <= 0) return;
    emitQuad(renderer, nullptr, BlendMode::Normal, nodeToWorld,
             Rect(0, 0, size.width, size.height), UvRect{}, tintOf(color(), opacity()));
}

}  // namespace engine
