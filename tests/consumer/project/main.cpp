// Runs a scene with one action through the installed engine and reads a game table.
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "game/PlayAreaContent.h"

int main() {
    engine::Director& director = engine::Director::instance();
    engine::installActionManager();
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    engine::Ref<engine::Node> node = engine::Node::create();
    scene->addChild(node);
    director.runWithScene(scene);
    node->runAction(engine::MoveBy(0.5, engine::Vec2(30, 0)));
    for (int frame = 0; frame < 40; ++frame) director.mainLoop(1.0 / 60.0);
    std::printf("consumer: node at %.1f, A1 is %s\n", node->position().x,
                pellowin::playarea::wordNames(1, 1));
    return 0;
}
