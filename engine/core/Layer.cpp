// Layer.cpp — a full-design-size node placed by its bottom-left corner.
#include "engine/core/Layer.h"

#include "engine/core/Director.h"

namespace engine {

Ref<Layer> Layer::create() {
    Ref<Layer> layer = makeRef<Layer>();
    return layer->init() ? layer : nullptr;
}

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().winSize());
}

void Layer::setTouchEnabled(bool on) { touchEnabled_ = on; }

void Layer::setKeyEnabled(bool on) { keyEnabled_ = on; }

}  // namespace engine
