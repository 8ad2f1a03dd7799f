/*
 * Shows one picture stretched to the screen, then hands over to the main screen. scene() wraps the
 * layer that create() builds, and init() starts the one-shot timer that calls RunMyScene(). If
 * init() fails, create() gives null and scene() adds no layer.
 */
#include "game/SplashScreen.h"

#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "game/MainScreen.h"
#include "game/common/DesignScale.h"
#include "game/common/demoClass.h"

engine::Ref<SplashScreen> SplashScreen::create() {
    engine::Ref<SplashScreen> layer(new SplashScreen());
    return layer->init() ? layer : nullptr;
}

engine::Ref<engine::Scene> SplashScreen::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<SplashScreen> layer = create()) scene->addChild(layer);
    return scene;
}

SplashScreen::~SplashScreen() = default;

bool SplashScreen::init() {
    if (!engine::Layer::init()) return false;
    // Touches reach the layer but nothing here acts on them.
    setTouchEnabled(true);
    demoClass::QELPromotion_HideMoreButton();

    engine::Ref<engine::Sprite> sprite = engine::Sprite::create("splash_lumora.png");
    // The reference centre lands on the centre of the 568 x 320 area: 512 x 568 / 1024 = 284 and
    // 384 x 320 / 768 = 160.
    sprite->setPosition(pellowin::designPoint(512, 384));
    sprite->setScale(DesignScaleX(1), DesignScaleY(1));
    addChild(sprite);
    splashSprite = sprite.get();

    scheduleOnce([this](float) { RunMyScene(); }, 2.0, "RunMyScene");
    return true;
}

void SplashScreen::RunMyScene() {
    engine::Director::instance().replaceScene(MainScreen::scene());
}
