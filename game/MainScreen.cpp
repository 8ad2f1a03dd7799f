// MainScreen.cpp — the title screen's build, in the order it runs.
//
// Depends on the engine's nodes, actions, audio and random source, the analytics
// sender and the host bridge. Every random draw happens here and in the scenery
// file in the written order, so a seed gives the same sky every time.
#include "game/MainScreen.h"

#include "engine/services/Services.h"
#include "engine/render/Sprite.h"
#include "game/GoogleAnalytics.h"
#include "game/MainScreenContent.h"
#include "game/common/Globals.h"
#include "game/common/demoClass.h"

namespace ms = pellowin::mainscreen;

engine::Ref<MainScreen> MainScreen::create() {
    engine::Ref<MainScreen> layer(new MainScreen());
    return layer->init() ? layer : nullptr;
}

engine::Ref<engine::Scene> MainScreen::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<MainScreen> layer = create()) scene->addChild(layer);
    return scene;
}

MainScreen::~MainScreen() = default;

bool MainScreen::init() {
    if (!engine::Layer::init()) return false;
    engine::Ref<GoogleAnalytics> analytics = GoogleAnalytics::create();
    if (analytics) {
        addChild(analytics);
        analytics->call_google_analytics(ms::kScreenName);
    }
    startHostCallsAndMusic();
    addBackground();
    addClouds();
    addBirds();
    addTrees();
    addCharacters();
    addCharacterShadows();
    addBee();
    addSideButtons();
    startSideButtonPulses();
    demoClass::My_LanguageCodeIs(13);
    addTitle();
    addPlayButton();
    addMusicButton();
    startPlayButtonPulse();
    applyMusicSwitch();
    // A new layer has touches and the back key off: the intro plays untouched.
    scheduleOnce([this](float) { EnableTouch(); }, ms::kIntroSeconds, ms::kEnableTouchKey);
    return true;
}

void MainScreen::startHostCallsAndMusic() {
    scheduleOnce([this](float) { ShowPopUp(); }, ms::kPopUpAt, ms::kShowPopUpKey);
    scheduleOnce([this](float) { entrySound(); }, ms::kEntrySoundAt, ms::kEntrySoundKey);
    scheduleOnce([this](float) { showMoreButton(); }, ms::kShowMoreAt, ms::kShowMoreButtonKey);
    engine::audio().playMusic(ms::kMusic, true);
}

void MainScreen::addBackground() {
    engine::Ref<engine::Sprite> sprite = engine::Sprite::create(ms::kBackground);
    sprite->setPosition(ms::at(ms::kBackgroundAt));
    addChild(sprite, 0);
    background = sprite.get();
}

void MainScreen::applyMusicSwitch() {
    if (sound_flag_bg == 1) {
        engine::audio().setMusicVolume(1.0f);
        return;
    }
    engine::audio().setMusicVolume(0.0f);
    musicButton->setTexture(ms::kMusicOff);
}

void MainScreen::ShowPopUp() { demoClass::QELPromotion_ShowHomeScreenPopup(true); }

void MainScreen::entrySound() { engine::audio().playEffect(ms::kEntrySound); }

void MainScreen::showMoreButton() { demoClass::QELPromotion_ShowMoreButton(); }
