// LevelScreen.cpp — builds the letter map, top to bottom in the order it is drawn.
//
// Depends on the engine's nodes, actions, audio and random source, the analytics
// sender, the burst layer and the host bridge. Input lives in LevelScreenInput.cpp.
#include "game/LevelScreen.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/services/Services.h"
#include "engine/platform/Random.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Menu.h"
#include "engine/render/Sprite.h"
#include "game/GoogleAnalytics.h"
#include "game/LevelScreenContent.h"
#include "game/ParticleSetup.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"
#include "game/common/demoClass.h"

namespace levelmap = pellowin::levelmap;
using pellowin::designPoint;
using pellowin::halfSum;
using pellowin::setDesignScalePair;

namespace {
// kCrossingSeconds ≤ T < kCrossingSeconds + kCrossingSpreadSeconds from one uniform
// 32-bit draw.
double drawCrossingSeconds() {
    const uint32_t r = engine::Random::instance().next();
    return levelmap::kCrossingSeconds +
           static_cast<double>(r) * levelmap::kCrossingSpreadSeconds / 4294967296.0;
}

std::string numbered(const char* pattern, int n) {
    char file[32];
    std::snprintf(file, sizeof file, pattern, n);
    return file;
}
}  // namespace

engine::Ref<LevelScreen> LevelScreen::create() {
    engine::Ref<LevelScreen> layer(new LevelScreen());
    return layer->init() ? layer : nullptr;
}

engine::Ref<engine::Scene> LevelScreen::scene() {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    if (engine::Ref<LevelScreen> layer = create()) scene->addChild(layer);
    return scene;
}

bool LevelScreen::init() {
    if (!engine::Layer::init()) return false;
    setKeyEnabled(false);
    addAnalytics();
    setTouchEnabled(false);
    addBurstLayer();
    demoClass::QELPromotion_ShowHomeScreenPopup(false);
    startTimers();
    startMusic();
    addMapLayer();
    addBackgrounds();
    addTrees();
    addLetters();
    addHomeButton();
    pulseHomeButton();
    addClouds();
    scheduleOnce([this](float) { Load_Full_Ad(); }, levelmap::kFullAdAt, levelmap::kLoadFullAdKey);
    scheduleUpdate([this](float) { checkLayerPos(); }, levelmap::kCheckLayerPosKey);
    return true;
}

void LevelScreen::addAnalytics() {
    engine::Ref<GoogleAnalytics> analytics = GoogleAnalytics::create();
    if (!analytics) return;
    addChild(analytics);
    analytics->call_google_analytics(levelmap::kScreenName);
}

void LevelScreen::addBurstLayer() {
    engine::Ref<ParticleSetup> bursts = ParticleSetup::create();
    part_ls = bursts.get();
    if (bursts) addChild(bursts, levelmap::kBurstLayerZ);
}

// Input stays closed through the opening pan: the back key opens first so a parent
// can always leave, touches only once the map has come to rest.
void LevelScreen::startTimers() {
    scheduleOnce([this](float) { SettouchOn(); }, levelmap::kTouchOnAt, levelmap::kSettouchOnKey);
    scheduleOnce([this](float) { Set_Keypad_On(); }, levelmap::kKeypadOnAt, levelmap::kSetKeypadOnKey);
    scheduleOnce([this](float) { showMoreButton(); }, levelmap::kShowMoreAt, levelmap::kShowMoreButtonKey);
}

// With music switched off the track still plays, silently, so switching it back on
// elsewhere never has to restart it.
void LevelScreen::startMusic() {
    engine::audio().playMusic(levelmap::kMusic, true);
    engine::audio().setMusicVolume(sound_flag_bg == 1 ? 1.0f : 0.0f);
}

// The map starts showing its top (X to Z) and glides down to its bottom (A to E).
void LevelScreen::addMapLayer() {
    engine::Ref<engine::ColorLayer> map = engine::ColorLayer::create(
        engine::Color4B{0, 0, 0, 0}, DesignScaleX(levelmap::kMapSize.x), DesignScaleY(levelmap::kMapSize.y));
    map->setPosition(designPoint(0, levelmap::kScrollLowest));
    addChild(map);
    map->runAction(engine::Sequence({
        engine::Delay(0),
        engine::MoveTo(levelmap::kPanSeconds, designPoint(0, levelmap::kScrollHighest)),
    }));
    mapLayer = map.get();
}

// The backgrounds keep their native size: their pictures are made for the design area.
void LevelScreen::addBackgrounds() {
    engine::Ref<engine::Sprite> top = engine::Sprite::create(levelmap::kTopBackground);
    top->setPosition(designPoint(levelmap::kTopBackgroundAt));
    engine::Ref<engine::Sprite> bottom = engine::Sprite::create(levelmap::kBottomBackground);
    bottom->setPosition(designPoint(levelmap::kBottomBackgroundAt));
    mapLayer->addChild(top);
    mapLayer->addChild(bottom);
    bgTop = top.get();
    bgBottom = bottom.get();
}

// Each tree sways and stretches on its own beat (1 + 0.4 i s of rest), so the row
// never moves in step. The stretch ends on the uniform half sum, as the trees do.
void LevelScreen::addTrees() {
    for (int i = 1; i <= levelmap::kTreeCount; ++i) {
        treePoints[i] = designPoint(levelmap::kTreePoints[i - 1]);
        engine::Ref<engine::Sprite> tree = engine::Sprite::create(numbered(levelmap::kTreePattern, i));
        tree->setPosition(treePoints[i].x, treePoints[i].y - DesignScaleY(levelmap::kTreePlantedBelow));
        setDesignScalePair(*tree);
        tree->setAnchorPoint({0.5f, 0.0f});
        mapLayer->addChild(tree);
        tree->runAction(engine::RepeatForever(engine::Sequence({
            engine::Delay(levelmap::kTreeRestBase + levelmap::kTreeRestStep * i),
            engine::RotateBy(levelmap::kTreeSwaySeconds, -levelmap::kTreeSwayDegrees),
            engine::RotateBy(levelmap::kTreeSwaySeconds, levelmap::kTreeSwayDegrees),
            engine::ScaleTo(levelmap::kTreeStretchSeconds, DesignScaleX(1),
                            DesignScaleY(1) * levelmap::kTreeStretch),
            engine::ScaleTo(levelmap::kTreeSettleSeconds, halfSum()),
        })));
        treeSprites[i] = tree.get();
    }
}

void LevelScreen::addLetters() {
    for (int n = 1; n <= levelmap::kLetterCount; ++n) {
        letterPoints[n] = designPoint(levelmap::kLetterPoints[n - 1]);
        engine::Ref<engine::Sprite> letter = engine::Sprite::create(numbered(levelmap::kLetterPattern, n));
        letter->setPosition(letterPoints[n]);
        setDesignScalePair(*letter);
        letter->setOpacity(levelmap::kLetterOpacity);
        mapLayer->addChild(letter);
        letterSprites[n] = letter.get();
    }
}

void LevelScreen::addHomeButton() {
    engine::Ref<engine::MenuItemImage> item = engine::MenuItemImage::create(
        levelmap::kHomePicture, levelmap::kHomePicture,
        [this](engine::MenuItemImage* sender) { back_Clicked(sender); });
    item->setScale(halfSum());
    engine::Ref<engine::Menu> menu = engine::Menu::create({item});
    menu->setPosition(designPoint(levelmap::kHomeAt));
    addChild(menu, levelmap::kHomeMenuZ);
    homeItem = item.get();
    homeMenu = menu.get();
}

// A gentle beat every few seconds tells the parent where the way out is.
void LevelScreen::pulseHomeButton() {
    const float rest = homeItem->scale();
    const float restX = homeItem->scaleX();
    const float restY = homeItem->scaleY();
    homeItem->runAction(engine::RepeatForever(engine::Sequence({
        engine::Delay(levelmap::kHomeBeatRest),
        engine::ScaleTo(levelmap::kHomeBeatSeconds, rest + halfSum() * levelmap::kHomeBeatGrowth),
        engine::ScaleTo(levelmap::kHomeBeatSeconds, restX, restY),
    })));
}

// Each cloud draws its crossing time once, so one cloud keeps its pace all visit
// long while the six never line up. A pass: appear at the start point, cross the
// whole map leftwards, vanish past the left edge, jump back.
void LevelScreen::addClouds() {
    for (int j = 1; j <= levelmap::kCloudCount; ++j) {
        cloudPoints[j] = designPoint(levelmap::kCloudPoints[j - 1]);
        engine::Ref<engine::Sprite> cloud = engine::Sprite::create(levelmap::kCloud);
        cloud->setPosition(cloudPoints[j]);
        setDesignScalePair(*cloud);
        cloud->setColor(levelmap::kCloudTint);
        mapLayer->addChild(cloud);
        const double crossing = drawCrossingSeconds();
        engine::ActionRef pass = engine::Sequence({
            engine::ScaleTo(0, halfSum()),
            engine::MoveBy(crossing, {DesignScaleX(levelmap::kCloudDistance), 0}),
            engine::ScaleTo(0, 0),
            engine::MoveTo(0, cloudPoints[j]),
        });
        cloud->runAction(engine::Sequence({
            engine::Delay(levelmap::kCloudWaitBase + levelmap::kCloudWaitStep * j),
            engine::Repeat(pass, levelmap::kCloudPasses),
        }));
        cloudSprites[j] = cloud.get();
    }
}

void LevelScreen::Set_Keypad_On() {
    if (!isLeaving) setKeyEnabled(true);
}

void LevelScreen::SettouchOn() {
    if (!isLeaving) setTouchEnabled(true);
}

void LevelScreen::showMoreButton() { demoClass::QELPromotion_ShowMoreButton(); }

void LevelScreen::Load_Full_Ad() { demoClass::ShowFullScreenAd(); }
