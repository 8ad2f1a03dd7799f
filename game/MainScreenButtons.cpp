// MainScreenButtons.cpp — the title and the four buttons, with their fly-ins and
// their endless pulses and swings.
//
// The fly-ins and the endless actions start together; a button counts as idle for
// input once only its endless action is left (see MainScreen::isIdle).
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "game/MainScreen.h"
#include "game/MainScreenContent.h"
#include "game/common/Globals.h"

namespace ms = pellowin::mainscreen;
using pellowin::halfSum;

namespace {

engine::Ref<engine::Sprite> buttonSprite(const char* file, engine::Vec2 at) {
    engine::Ref<engine::Sprite> sprite = engine::Sprite::create(file);
    sprite->setPosition(at);
    sprite->setScale(halfSum());
    return sprite;
}

// MoveTo aims at an absolute point, so the button lands there wherever it started; the back easing
// pulls it slightly the wrong way first and overshoots the target before settling.
engine::ActionRef slideIn(ms::ReferencePoint to) {
    return engine::EaseBackInOut(engine::MoveTo(ms::kSlideInSeconds, ms::at(to)));
}

// wait; shrink to 0.8 in 0.2 s; swell back to 1.2 in 0.3 s (of the half sum).
engine::Ref<engine::Action> sideButtonPulse(double wait) {
    // The wait is inside the repeated sequence, so it recurs before each pulse: a wait of 3.0 s
    // gives a cycle of 3.5 s.
    return engine::RepeatForever(engine::Sequence({
        engine::Delay(wait),
        engine::ScaleTo(0.2, ms::times(halfSum(), 0.8)),
        engine::ScaleTo(0.3, ms::times(halfSum(), 1.2)),
    }));
}

// The position and scale are in the owner's own units, and as a child the shadow follows the
// owner's moves, turns and pulses. The owner's child list keeps it alive once the returned
// reference is gone, so callers may store the bare pointer.
engine::Ref<engine::Sprite> shadowChild(engine::Sprite* owner, float x, float y, float scale) {
    engine::Ref<engine::Sprite> shadow = engine::Sprite::create(ms::kShadow);
    shadow->setPosition(x, y);
    shadow->setScale(scale);
    owner->addChild(shadow);
    return shadow;
}

}  // namespace

void MainScreen::addSideButtons() {
    engine::Ref<engine::Sprite> effects =
        buttonSprite(ms::kEffectsOn, ms::at(ms::kEffectsFrom));
    addChild(effects, 0);
    effects->runAction(slideIn(ms::kEffectsTo));
    // sound_flag outlives the screen, so a rebuilt screen must take its picture from the flag.
    if (sound_flag == 0) effects->setTexture(ms::kEffectsOff);
    effectsButton = effects.get();

    engine::Ref<engine::Sprite> share =
        buttonSprite(ms::kShare, ms::at(ms::kShareFrom));
    addChild(share, 0);
    share->runAction(slideIn(ms::kShareTo));
    shareButton = share.get();
}

// Needs both buttons from addSideButtons. The resting size equals the size each pulse ends on, so
// the first cycle looks like the later ones: 1.2, down to 0.8, back to 1.2 of the half sum.
void MainScreen::startSideButtonPulses() {
    const float rest = ms::times(halfSum(), 1.2);
    effectsButton->setScale(rest);
    shareButton->setScale(rest);
    effectsButton->runAction(sideButtonPulse(ms::kEffectsPulseWait));
    shareButton->runAction(sideButtonPulse(ms::kSharePulseWait));
}

void MainScreen::addTitle() {
    // The title is fitted on each axis separately, while the buttons use the single half-sum
    // factor on both.
    const float sx = DesignScaleX(1), sy = DesignScaleY(1);
    engine::Ref<engine::Sprite> title = engine::Sprite::create(ms::kTitle);
    title->setPosition(ms::at(ms::kTitleFrom));   // above the screen
    title->setScale(sx, sy);
    addChild(title);
    title->runAction(engine::Spawn({
        engine::EaseElasticOut(engine::MoveTo(0.8, ms::at(ms::kTitleTo)), 1.0f),
        engine::ScaleTo(0.8, sx, sy),
    }));
    title->runAction(engine::RepeatForever(engine::Sequence({
        engine::ScaleTo(2.0, ms::times(sx, 1.05), ms::times(sy, 1.05)),
        engine::ScaleTo(2.0, sx, sy),
    })));
    titleSprite = title.get();
}

void MainScreen::addPlayButton() {
    engine::Ref<engine::Sprite> play = buttonSprite(ms::kPlay, ms::at(ms::kPlayFrom));
    // With the anchor at the bottom centre, kPlayTo's height of 50 places the button's lower edge,
    // and the turns and pulses work about that point.
    play->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
    addChild(play, ms::kButtonZ);
    // The fall ends 3.0 s after the build (1.0 waiting, 2.0 moving), just as the intro does; 1440
    // degrees is four whole turns, so the button lands upright.
    play->runAction(engine::Sequence({
        engine::Delay(1.0),
        engine::Spawn({
            engine::RotateBy(2.0, ms::kPlayTurns),
            engine::EaseBackInOut(engine::MoveTo(2.0, ms::at(ms::kPlayTo))),
        }),
    }));
    playButton = play.get();
    playShadow = shadowChild(playButton, ms::kPlayShadowX, ms::kPlayShadowY, 1.0f).get();
}

void MainScreen::addMusicButton() {
    // Built with the "on" picture whatever the switch says; applyMusicSwitch, later in init,
    // changes it when music is off, and needs musicButton set by then.
    engine::Ref<engine::Sprite> music = buttonSprite(ms::kMusicOn, ms::at(ms::kMusicFrom));
    addChild(music, ms::kButtonZ);
    // Hung from its top centre, so it swings like a sign.
    music->setAnchorPoint(engine::Vec2(0.5f, 1.0f));
    musicButton = music.get();
    musicShadow = shadowChild(musicButton, ms::kMusicShadowX, ms::kMusicShadowY,
                              ms::kMusicShadowScale).get();
    music->runAction(engine::Sequence({
        engine::Delay(2.0),
        engine::EaseBackInOut(engine::MoveTo(0.5, ms::at(ms::kMusicVia))),
        engine::EaseBackInOut(engine::MoveTo(0.7, ms::at(ms::kMusicTo))),
    }));
    // The two turns cancel out, so the angle runs between 0 and -10 degrees without drifting. They
    // change only rotation, so they can run alongside the fly-in's moves.
    music->runAction(engine::RepeatForever(engine::Sequence({
        engine::RotateBy(1.0, -ms::kMusicSway),
        engine::RotateBy(1.0, ms::kMusicSway),
    })));
}

void MainScreen::startPlayButtonPulse() {
    playButton->setScale(halfSum());
    musicButton->setScale(halfSum());
    // Scales are absolute, so repeats don't accumulate: the first swell starts from 1.0, later
    // ones from 0.9 of the half sum, each cycle taking 2.2 s.
    playButton->runAction(engine::RepeatForever(engine::Sequence({
        engine::Delay(1.0),
        engine::ScaleTo(0.7, ms::times(halfSum(), 1.3)),
        engine::EaseElasticOut(engine::ScaleTo(0.5, ms::times(halfSum(), 0.9)), 0.3f),
    })));
}
