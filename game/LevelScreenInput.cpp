// LevelScreenInput.cpp — the letter map's input: choosing a letter, dragging the map,
// the scroll clamp, the home button and the back key.
//
// A letter is chosen the moment a finger comes down on it, so a small hand that
// slides after touching still gets its letter; only a touch that begins within the
// 0.5 s after a drag is taken as part of scrolling. Bounds are applied once a frame
// rather than during the drag: the map may overshoot for the rest of a frame.
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "engine/platform/Log.h"
#include "engine/render/ColorLayer.h"
#include "engine/render/Menu.h"
#include "engine/render/Sprite.h"
#include "game/IrisTransition.h"
#include "game/LevelScreen.h"
#include "game/LevelScreenContent.h"
#include "game/MainScreen.h"
#include "game/ParticleSetup.h"
#include "game/PlayArea.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"
#include "game/common/demoClass.h"

namespace levelmap = pellowin::levelmap;
using pellowin::halfSum;

namespace {
void replaceWithIris(double seconds, const engine::Ref<engine::Scene>& next) {
    engine::Director::instance().replaceScene(IrisTransition::create(seconds, next));
}
}  // namespace

engine::Touch* LevelScreen::mapTouch(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return nullptr;
    engine::Touch* touch = touches.front();
    touchPoint = engine::Director::instance().convertToGL(touch->location);
    mapTouchPoint = mapLayer->convertToNodeSpace(touchPoint);
    touchPoint = convertToNodeSpace(touchPoint);
    return touch;
}

// Every letter under the finger is handled, in order: with overlapping boxes the
// highest letter wins, and the one-shots keep the burst and the departure single.
void LevelScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (isLeaving || !mapTouch(touches) || isMoved) return;
    for (int n = 1; n <= levelmap::kLetterCount; ++n) {
        if (letterSprites[n]->boundingBox().containsPoint(mapTouchPoint)) chooseLetter(n);
    }
}

void LevelScreen::chooseLetter(int n) {
    demoClass::QELPromotion_HideMoreButton();
    letterSprites[n]->runAction(engine::Sequence({
        engine::ScaleTo(levelmap::kSquashSeconds, halfSum() * levelmap::kSquashScale),
        engine::ScaleTo(levelmap::kUnsquashSeconds, halfSum()),
    }));
    if (part_ls) part_ls->ResetParticle(false, touchPoint, levelmap::kBurstDelaySeconds);
    MainAlpbhabet = n;
    // The home button is a menu with its own switch: left on, a tap on it in these
    // 0.5 s would throw the chosen letter away.
    closeInput();
    scheduleOnce([this](float) { navigate_To_Level(); }, levelmap::kLeaveDelaySeconds,
                 levelmap::kNavigateToLevelKey);
}

// Only the vertical part of a drag moves the map; the window of isMoved is not
// extended by later moves, so it closes at most 0.5 s after the drag ends.
void LevelScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    if (isLeaving) return;
    engine::Touch* touch = mapTouch(touches);
    if (!touch) return;
    const engine::Vec2 previous =
        convertToNodeSpace(engine::Director::instance().convertToGL(touch->previousLocation));
    mapLayer->setPositionY(mapLayer->position().y + (touchPoint.y - previous.y));
    isMoved = true;
    scheduleOnce([this](float) { checkMove(); }, levelmap::kDragWindowSeconds, levelmap::kCheckMoveKey);
}

void LevelScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (isLeaving || !mapTouch(touches)) return;
    engine::log("layer PosY : %.2f", mapLayer->position().y);
    engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", mapTouchPoint.x, mapTouchPoint.y);
}

void LevelScreen::checkLayerPos() {
    const float highest = DesignScaleY(levelmap::kScrollHighest);
    const float lowest = DesignScaleY(levelmap::kScrollLowest);
    if (mapLayer->position().y > highest) mapLayer->setPositionY(highest);
    if (mapLayer->position().y < lowest) mapLayer->setPositionY(lowest);
}

void LevelScreen::checkMove() { isMoved = false; }

// The quick way out: no timer is cancelled, no click, the transition is short. Input
// closes all the same: a second back key or a letter in the same frame (the scene
// changes only at the frame's end) would otherwise build a second screen behind this
// one.
void LevelScreen::onBackKey() {
    if (isLeaving) return;
    closeInput();
    engine::log("Back Key Click in level screen");
    demoClass::QELPromotion_HideMoreButton();
    replaceWithIris(levelmap::kBackIrisSeconds, MainScreen::scene());
}

void LevelScreen::back_Clicked(engine::MenuItemImage* sender) {
    (void)sender;
    if (isLeaving) return;
    isLeaving = true;
    homeItem->runAction(engine::Sequence({
        engine::ScaleTo(levelmap::kHomePressSeconds, halfSum() * levelmap::kHomePressScale),
        engine::ScaleTo(levelmap::kHomePressSeconds, halfSum()),
    }));
    unscheduleAllCallbacks();
    demoClass::QELPromotion_HideMoreButton();
    setKeyEnabled(false);
    homeMenu->setTouchEnabled(false);
    engine::audio().playEffect(levelmap::kClick);
    setTouchEnabled(false);
    replaceWithIris(levelmap::kHomeIrisSeconds, MainScreen::scene());
}

// Once the map is leaving it answers nothing more, whichever way it leaves; the
// timers that switch input on (left running by the back key) leave it off.
void LevelScreen::closeInput() {
    isLeaving = true;
    setKeyEnabled(false);
    setTouchEnabled(false);
    homeMenu->setTouchEnabled(false);
}

void LevelScreen::navigate_To_Level() {
    demoClass::QELPromotion_HideMoreButton();
    replaceWithIris(levelmap::kPlayIrisSeconds, PlayArea::scene());
}
