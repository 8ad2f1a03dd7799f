#include "game/LevelScreen.h"

engine::Ref<LevelScreen> LevelScreen::create() {
    engine::Ref<LevelScreen> layer(new LevelScreen());
    return layer->init() ? layer : nullptr;
}

engine::Ref<engine::Scene> LevelScreen::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<LevelScreen> layer = create()) scene->addChild(layer);
    return scene;
}
