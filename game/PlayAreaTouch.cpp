// PlayAreaTouch.cpp — what the play scene does when touched or when the back key is
// pressed: vocals, reactions, word and letter changes, group paging, the ways out.
//
// Touch-began runs its checks in a fixed order and makes every one of them, except
// that a touch on the current strip letter ends the handler. Word and letter changes
// only set the globals and arm ReplaceScene 0.5 s later; the new scene does the rest.
#include <cstdio>
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Services.h"
#include "engine/core/TransitionFade.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/IrisTransition.h"
#include "game/LevelScreen.h"
#include "game/PlayArea.h"
#include "game/PlayAreaContent.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"

namespace content = pellowin::playarea;
using pellowin::halfSum;

namespace {
constexpr const char* kClick = "Other button.mp3";
constexpr int kTrack = 1;
constexpr double kChangeDelay = 0.5;   // a word or letter change to its new scene

std::string format(const char* pattern, int a, int b = 0) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, a, b);
    return text;
}

// Press feedback: two scale steps around the half sum.
engine::ActionRef pulse(double t1, float a, double t2, float b) {
    return engine::Sequence({engine::ScaleTo(t1, halfSum() * a), engine::ScaleTo(t2, halfSum() * b)});
}

// Invisible actions that only keep a node busy for a while.
engine::ActionRef busyJump(double seconds) { return engine::JumpBy(seconds, {0, 0}, 0, 1); }
engine::ActionRef busyMove(double seconds) {
    return engine::MoveBy(seconds, {DesignScaleX(0), DesignScaleY(0)});
}

void purgeTextures() {
    engine::TextureCache::instance().removeUnusedTextures();
    engine::TextureCache::instance().removeAllTextures();
}

void click() { engine::audio().playEffect(kClick); }

bool isLit(const engine::Node* arrow) { return arrow->opacity() == 255; }
}  // namespace

// --- where the finger is ------------------------------------------------------------

void PlayArea::updateTouchPoint(const std::vector<engine::Touch*>& touches) {
    if (touches.empty() || !touches.front()) return;
    const engine::Vec2 gl = engine::Director::instance().convertToGL(touches.front()->location);
    touchPoint = convertToNodeSpace(gl);
}

bool PlayArea::hits(engine::Node* node) const {
    return node && node->boundingBox().containsPoint(touchPoint);
}

// --- touch began ----------------------------------------------------------------------

void PlayArea::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    updateTouchPoint(touches);
    if (hits(homeButton)) {
        homeButton->runAction(pulse(0.1, 0.7f, 0.1, 0.9f));
        leaveForLetterMap();
        engine::Director::instance().replaceScene(IrisTransition::create(1.0, LevelScreen::scene()));
    }
    touchLabel(captionLabel, "fullvocal_%d_%d.mp3");
    touchLabel(wordLabel, "vocal_%d_%d.mp3");
    if (!touchStripLetters()) return;
    if (hits(nextWordArrow) && isLit(nextWordArrow)) nextWord();
    if (hits(prevWordArrow) && isLit(prevWordArrow)) previousWord();
    if (hits(wordSkeleton) && wordSkeleton->numberOfRunningActions() == 0) touchWordPicture();
    if (hits(letterSkeleton) && letterSkeleton->numberOfRunningActions() == 0) touchLetterCharacter();
}

// Silences the scene and closes it to input before it hands over to the letter map:
// a timer left running could otherwise replace the scene during the transition.
void PlayArea::leaveForLetterMap() {
    unscheduleAllCallbacks();
    setTouchEnabled(false);
    engine::audio().stopAllEffects();
    click();
    setKeyEnabled(false);
}

bool PlayArea::touchLabel(engine::Label* label, const char* vocalFormat) {
    if (!hits(label) || label->numberOfRunningActions() != 0) return false;
    engine::audio().stopAllEffects();
    engine::audio().playEffect(format(vocalFormat, MainAlpbhabet, SubAlphabet));
    label->runAction(busyJump(3.0));
    label->runAction(engine::Sequence({
        engine::ScaleTo(0.2, halfSum() * 0.1f),
        engine::EaseBounceOut(engine::ScaleTo(0.4, halfSum() * 1.2f)),
    }));
    return true;
}

bool PlayArea::touchStripLetters() {
    for (int letter = 1; letter <= content::kLetterCount; ++letter) {
        if (!hits(letterSprites[letter])) continue;
        if (letter == MainAlpbhabet) return false;
        chooseStripLetter(letter);
    }
    return true;
}

void PlayArea::chooseStripLetter(int letter) {
    letterSprites[letter]->runAction(letter <= 5 ? pulse(0.2, 0.8f, 0.2, 0.9f) : pulse(0.2, 0.9f, 0.2, 0.9f));
    engine::audio().stopAllEffects();
    click();
    // The next scene shows its strip at once, whichever group it opens on.
    for (int group = 1; group <= content::kGroupCount; ++group) ManageEffect[group] = 1;
    purgeTextures();
    setTouchEnabled(false);
    MainAlpbhabet = letter;
    SubAlphabet = 1;
    armWordChange(kChangeDelay);
}

// Both letter ranges land on the same 0.5 s: touch back on before the replacement
// would let a second tap cancel it and skip a word. Only letters F..Z log the move.
void PlayArea::nextWord() {
    const bool logsMove = MainAlpbhabet >= 6;
    unscheduleAllCallbacks();
    nextWordArrow->runAction(pulse(0.2, 0.95f, 0.2, 1.0f));
    setTouchEnabled(false);
    engine::audio().stopAllEffects();
    purgeTextures();
    SubAlphabet += 1;
    click();
    if (SubAlphabet == 5) {
        SubAlphabet = 1;
        MainAlpbhabet += 1;
    }
    if (logsMove) {
        engine::log("s=%d", SubAlphabet);
        engine::log("m=%d", MainAlpbhabet);
    }
    armWordChange(kChangeDelay);
}

// Back from word 1 lands on word 1 of the previous letter, not on its word 4. The
// layer's timers run on, but a touch-on armed earlier (a tap on the word picture arms
// one for 3.0 s later) must not open touch before the new scene: a second press would
// go back one more word.
void PlayArea::previousWord() {
    prevWordArrow->runAction(pulse(0.2, 0.95f, 0.2, 1.0f));
    setTouchEnabled(false);
    unschedule("EnableTouch");
    engine::audio().stopAllEffects();
    purgeTextures();
    click();
    if (SubAlphabet == 1) {
        if (MainAlpbhabet > 1) MainAlpbhabet -= 1;
    } else {
        SubAlphabet -= 1;
    }
    engine::log("s=%d", SubAlphabet);
    engine::log("m=%d", MainAlpbhabet);
    armWordChange(kChangeDelay);
}

void PlayArea::armWordChange(double enableTouchAfter) {
    scheduleOnce([this](float) { EnableTouch(); }, enableTouchAfter, "EnableTouch");
    scheduleOnce([](float) { ReplaceScene(); }, kChangeDelay, "ReplaceScene");
}

void PlayArea::touchWordPicture() {
    wordSkeleton->runAction(busyJump(5.0));
    engine::audio().stopAllEffects();
    engine::audio().playEffect(format("sfx_%d_%d.mp3", MainAlpbhabet, SubAlphabet));
    // The child just played with it: the next idle waits longer.
    unschedule("idle_animation");
    schedule([this](float) { idle_animation(); }, 7.0, "idle_animation");
    engine::log("touch %d", 1);
    for (engine::SkeletonNode* node : {wordSkeleton, wordShadow}) {
        node->clearTracks();
        node->setAnimation(kTrack, "tap", false);
        node->addAnimation(kTrack, "idle", true, 0);
    }
    scheduleOnce([this](float) { EnableTouch(); }, 3.0, "EnableTouch");
}

void PlayArea::touchLetterCharacter() {
    letterSkeleton->runAction(busyMove(2.0));
    engine::audio().playEffect(format("AToZ_Vocal_%d.mp3", MainAlpbhabet));
    const uint32_t r = engine::Random::instance().next();
    const int n = static_cast<int>(r % 3) + 1;
    const std::string tap = format("Tap_%d", n);
    for (engine::SkeletonNode* node : {letterSkeleton, letterShadow}) {
        node->clearTracks();
        node->setAnimation(kTrack, tap, false);
        node->addAnimation(kTrack, "Idle_Eb", true, 0);
    }
}

// --- touch moved and ended --------------------------------------------------------------

void PlayArea::onTouchesMoved(const std::vector<engine::Touch*>& touches) { updateTouchPoint(touches); }

void PlayArea::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    updateTouchPoint(touches);
    pageOnTouchEnd();
}

void PlayArea::pageOnTouchEnd() {
    engine::log("touch ended x=%.0f y=%.0f", touchPoint.x, touchPoint.y);
    if (hits(groupNextArrow) && isLit(groupNextArrow)) {
        groupNextArrow->runAction(pulse(0.2, 0.9f, 0.2, 1.0f));
        setTouchEnabled(false);
        scheduleOnce([this](float) { EnableTouch(); }, 1.5, "EnableTouch");
        letterGroup += 1;
        engine::log("tap=%d", letterGroup);
        click();
        pageGroups(letterGroup - 1, letterGroup);
    }
    if (hits(groupPrevArrow) && isLit(groupPrevArrow)) {
        groupPrevArrow->runAction(pulse(0.2, 0.9f, 0.2, 1.0f));
        setTouchEnabled(false);
        scheduleOnce([this](float) { EnableTouch(); }, 1.5, "EnableTouch");
        click();
        letterGroup -= 1;
        pageGroups(letterGroup + 1, letterGroup);
    }
}

// --- back key ---------------------------------------------------------------------------

void PlayArea::onBackKey() {
    engine::audio().stopAllEffects();
    // As the home button does: no pending ReplaceScene may fire during the fade.
    unscheduleAllCallbacks();
    setTouchEnabled(false);
    setKeyEnabled(false);
    engine::Director::instance().replaceScene(engine::TransitionFade::create(0.5, LevelScreen::scene()));
}
