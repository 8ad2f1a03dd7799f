#include "game/MainScreen.h"

engine::Ref<MainScreen> MainScreen::create() {
    engine::Ref<MainScreen> layer(new MainScreen());
    return layer->init() ? layer : nullptr;
}

engine::Ref<engine::Scene> MainScreen::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<MainScreen> layer = create()) scene->addChild(layer);
    return scene;
}
