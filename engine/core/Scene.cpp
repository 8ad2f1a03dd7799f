// Scene.cpp — the root of a screen.
#include "engine/core/Scene.h"

#include "engine/core/Director.h"
#include "engine/core/Layer.h"

namespace engine {

Ref<Scene> Scene::create() { return makeRef<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint(Vec2(0.5f, 1.0f));
    setContentSize(Director::instance().winSize());
}

void Scene::onEnter() {
    left_ = false;
    Node::onEnter();
}

void Scene::onExit() {
    Node::onExit();
    left_ = true;
}

std::string Scene::traceName() const {
    // The first layer added names the screen (a later menu or burst layer does not).
    const Node* first = nullptr;
    for (const auto& child : children()) {
        if (!dynamic_cast<const Layer*>(child.get())) continue;
        if (!first || child->arrivalOrder() < first->arrivalOrder()) first = child.get();
    }
    return first ? first->className() : className();
}

}  // namespace engine
