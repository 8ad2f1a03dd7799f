// MainScreenInput.cpp — what the main screen does in answer to the user: the five
// buttons in their fixed order, the touch log line, the back key and the timers
// that turn input back on.
//
// A touch begins → the first button whose test passes handles it, in the order
// share, title, effects, play, music; a touch that passes none does nothing. The
// effects and music switches click once before switching off or after switching
// on: the second click of a switch-off plays into a zero volume.
#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "game/IrisTransition.h"
#include "game/LevelScreen.h"
#include "game/MainScreen.h"
#include "game/MainScreenContent.h"
#include "game/common/Globals.h"
#include "game/common/demoClass.h"

namespace ms = pellowin::mainscreen;
using pellowin::halfSum;

namespace {

// Press feedback: to `press` × the half sum, then to `rest` × it, 0.1 s each.
engine::ActionRef pressPulse(double press, double rest) {
    return engine::Sequence({
        engine::ScaleTo(0.1, ms::times(halfSum(), press)),
        engine::ScaleTo(0.1, ms::times(halfSum(), rest)),
    });
}

bool contains(engine::Node* node, engine::Vec2 point) {
    return node && node->boundingBox().containsPoint(point);
}

void click() { engine::audio().playEffect(ms::kClick); }

}  // namespace

bool MainScreen::isIdle(engine::Node* button) { return button->numberOfRunningActions() == 1; }

void MainScreen::setInputEnabled(bool on) {
    setKeyEnabled(on);
    setTouchEnabled(on);
}

void MainScreen::storeTouchPoint(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    const engine::Vec2 drawing = engine::Director::instance().convertToGL(touches.front()->location);
    touchPoint = convertToNodeSpace(drawing);
}

void MainScreen::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    storeTouchPoint(touches);
    if (tryShare() || tryTitle() || tryEffects() || tryPlay()) return;
    tryMusic();
}

void MainScreen::onTouchesMoved(const std::vector<engine::Touch*>& touches) {
    storeTouchPoint(touches);
}

void MainScreen::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    storeTouchPoint(touches);
    engine::log("ccp(POSX*%2.0f,POSY*%2.0f)", touchPoint.x, touchPoint.y);
}

bool MainScreen::tryShare() {
    if (!contains(shareButton, touchPoint) || !isIdle(shareButton)) return false;
    shareButton->runAction(pressPulse(1.1, 1.2));
    click();
    setInputEnabled(false);
    scheduleOnce([this](float) { Touch_enable(); }, ms::kShareLockSeconds, ms::kTouchEnableKey);
    captureScreen();
    return true;
}

bool MainScreen::tryTitle() {
    if (!contains(titleSprite, touchPoint) || titleBusy) return false;
    titleBusy = true;
    scheduleOnce([this](float) { titlereset(); }, ms::kTitleLockSeconds, ms::kTitleResetKey);
    const float sx = DesignScaleX(1), sy = DesignScaleY(1);
    // Shrinks, flips to its mirror image, then bounces back the right way round.
    titleSprite->runAction(engine::Sequence({
        engine::ScaleTo(0.4, ms::times(sx, 0.9), ms::times(sy, 0.9)),
        engine::ScaleTo(0.4, ms::times(sx, -0.8), ms::times(sy, 0.8)),
        engine::EaseBounceOut(engine::ScaleTo(0.7, sx, sy)),
    }));
    engine::audio().playEffect(ms::kEntrySound);
    return true;
}

bool MainScreen::tryEffects() {
    if (!contains(effectsButton, touchPoint)) return false;
    effectsButton->runAction(pressPulse(1.4, 1.2));
    click();
    if (sound_flag == 0) {
        sound_flag = 1;
        engine::audio().setEffectsVolume(1.0f);
        effectsButton->setTexture(ms::kEffectsOn);
    } else {
        sound_flag = 0;
        engine::audio().setEffectsVolume(0.0f);
        effectsButton->setTexture(ms::kEffectsOff);
    }
    click();
    return true;
}

bool MainScreen::tryPlay() {
    if (!contains(playButton, touchPoint) || !isIdle(playButton)) return false;
    demoClass::QELPromotion_HideMoreButton();

    engine::Ref<engine::ParticleSystem> burst = engine::ParticleSystem::create(ms::kBurst);
    burst->setScale(halfSum());
    const engine::Vec2 base = playButton->position();
    burst->setPosition(base.x, base.y + DesignScaleY(ms::kBurstRise));
    addChild(burst, ms::kBurstZ);
    playBurst = burst.get();
    engine::audio().playEffect(ms::kBurstSound);

    const float sx = DesignScaleX(1), sy = DesignScaleY(1);
    playButton->stopAllActions();
    playButton->runAction(engine::Sequence({
        engine::ScaleTo(0.1, ms::times(sx, 1.1), ms::times(sy, 0.9)),
        engine::ScaleTo(0.1, ms::times(sx, 0.9), ms::times(sy, 1.1)),
        engine::ScaleTo(0.1, ms::times(sx, 0.9), ms::times(sy, 0.9)),
    }));

    setInputEnabled(false);
    scheduleOnce([this](float) { GoToLevel(); }, ms::kLeaveDelay, ms::kGoToLevelKey);
    return true;
}

bool MainScreen::tryMusic() {
    if (!contains(musicButton, touchPoint)) return false;
    musicButton->runAction(pressPulse(0.9, 1.0));
    click();
    if (sound_flag_bg == 0) {
        engine::audio().setMusicVolume(1.0f);
        musicButton->setTexture(ms::kMusicOn);
        sound_flag_bg = 1;
    } else {
        sound_flag_bg = 0;
        engine::audio().setMusicVolume(0.0f);
        musicButton->setTexture(ms::kMusicOff);
    }
    click();
    return true;
}

void MainScreen::onBackKey() {
    setTouchEnabled(false);
    scheduleOnce([this](float) { EnableTouch(); }, ms::kBackLockSeconds, ms::kEnableTouchKey);
    // Leaving or asking to leave is the host's decision; the library only knocks.
    demoClass::GetHostInstance();
}

void MainScreen::EnableTouch() { setInputEnabled(true); }

void MainScreen::Touch_enable() { setInputEnabled(true); }

void MainScreen::titlereset() { titleBusy = false; }

void MainScreen::GoToLevel() {
    engine::audio().stopAllEffects();
    engine::Director::instance().replaceScene(
        IrisTransition::create(ms::kIrisSeconds, LevelScreen::scene()));
}
