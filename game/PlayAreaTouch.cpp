// PlayAreaTouch.cpp — what the play scene does when touched or when the back key is
// pressed: vocals, reactions, word and letter changes, group paging, the ways out.
//
// Touch-began runs its checks in a fixed order and makes every one of them, except
// that a touch on the current strip letter ends the handler. Word and letter changes
// only set the globals and arm ReplaceScene 0.5 s later; the new scene does the rest.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "engine/render/TransitionFade.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/IrisTransition.h"
#include "game/LevelScreen.h"
#include "game/PlayArea.h"
#include "game/PlayAreaContent.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"

namespace content = pellowin::playarea;
using content::format;
using pellowin::halfSum;

namespace {
// Press feedback: two scale steps around the half sum.
engine::ActionRef pulse(const content::Pulse& p) {
    return engine::Sequence({engine::ScaleTo(p.firstSeconds, halfSum() * p.first),
                             engine::ScaleTo(p.secondSeconds, halfSum() * p.second)});
}

// Invisible actions that only keep a node busy for a while.
engine::ActionRef busyJump(double seconds) { return engine::JumpBy(seconds, {0, 0}, 0, 1); }
engine::ActionRef busyMove(double seconds) {
    return engine::MoveBy(seconds, {DesignScaleX(0), DesignScaleY(0)});
}

void click() { engine::audio().playEffect(content::kClick); }

bool isLit(const engine::Node* arrow) { return arrow->opacity() == content::kLit; }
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
        homeButton->runAction(pulse(content::kHomePulse));
        leaveForLetterMap();
        engine::Director::instance().replaceScene(
            IrisTransition::create(content::kHomeIrisSeconds, LevelScreen::scene()));
    }
    touchLabel(captionLabel, content::kFullVocalPattern);
    touchLabel(wordLabel, content::kWordVocalPattern);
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
    label->runAction(busyJump(content::kLabelBusySeconds));
    label->runAction(engine::Sequence({
        engine::ScaleTo(content::kLabelShrinkSeconds, halfSum() * content::kLabelShrinkScale),
        engine::EaseBounceOut(
            engine::ScaleTo(content::kLabelBounceSeconds, halfSum() * content::kCaptionScale)),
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
    const bool early = letter <= content::kLastEarlyLetter;
    letterSprites[letter]->runAction(
        pulse(early ? content::kEarlyStripLetterPulse : content::kStripLetterPulse));
    engine::audio().stopAllEffects();
    click();
    // The next scene shows its strip at once, whichever group it opens on.
    for (int group = 1; group <= content::kGroupCount; ++group) ManageEffect[group] = 1;
    purgeTextures();
    setTouchEnabled(false);
    MainAlpbhabet = letter;
    SubAlphabet = 1;
    armWordChange(content::kChangeDelay);
}

// Both letter ranges land on the same 0.5 s: touch back on before the replacement
// would let a second tap cancel it and skip a word. Only letters F..Z log the move.
void PlayArea::nextWord() {
    const bool logsMove = MainAlpbhabet > content::kLastEarlyLetter;
    unscheduleAllCallbacks();
    nextWordArrow->runAction(pulse(content::kWordArrowPulse));
    setTouchEnabled(false);
    engine::audio().stopAllEffects();
    purgeTextures();
    SubAlphabet += 1;
    click();
    if (SubAlphabet == content::kWordsPerLetter + 1) {
        SubAlphabet = 1;
        MainAlpbhabet += 1;
    }
    if (logsMove) {
        engine::log("s=%d", SubAlphabet);
        engine::log("m=%d", MainAlpbhabet);
    }
    armWordChange(content::kChangeDelay);
}

// Back from word 1 lands on word 1 of the previous letter, not on its word 4. The
// layer's timers run on; the touch-on this arms replaces any pending one.
void PlayArea::previousWord() {
    prevWordArrow->runAction(pulse(content::kWordArrowPulse));
    setTouchEnabled(false);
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
    armWordChange(content::kChangeDelay);
}

void PlayArea::armWordChange(double enableTouchAfter) {
    armEnableTouch(enableTouchAfter);
    scheduleOnce([](float) { ReplaceScene(); }, content::kChangeDelay, content::kReplaceSceneKey);
}

void PlayArea::touchWordPicture() {
    wordSkeleton->runAction(busyJump(content::kPictureBusySeconds));
    engine::audio().stopAllEffects();
    engine::audio().playEffect(format(content::kWordSoundPattern, MainAlpbhabet, SubAlphabet));
    // The child just played with it: the next idle waits longer.
    armIdleAnimation(content::kIdleAfterTapEvery);
    engine::log("touch %d", 1);
    for (engine::SkeletonNode* node : {wordSkeleton, wordShadow}) {
        node->clearTracks();
        node->setAnimation(content::kAnimationTrack, content::kWordTap, false);
        node->addAnimation(content::kAnimationTrack, content::kWordIdle, true, 0);
    }
    armEnableTouch(content::kPictureTouchOnAfter);
}

void PlayArea::touchLetterCharacter() {
    letterSkeleton->runAction(busyMove(content::kLetterBusySeconds));
    engine::audio().playEffect(format(content::kLetterVocalPattern, MainAlpbhabet));
    const uint32_t r = engine::Random::instance().next();
    const int n = static_cast<int>(r % 3) + 1;
    const std::string tap = format(content::kLetterTapPattern, n);
    for (engine::SkeletonNode* node : {letterSkeleton, letterShadow}) {
        node->clearTracks();
        node->setAnimation(content::kAnimationTrack, tap, false);
        node->addAnimation(content::kAnimationTrack, content::kLetterTapIdle, true, 0);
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
        groupNextArrow->runAction(pulse(content::kGroupArrowPulse));
        setTouchEnabled(false);
        armEnableTouch(content::kPagingLockSeconds);
        letterGroup += 1;
        engine::log("tap=%d", letterGroup);
        click();
        pageGroups(letterGroup - 1, letterGroup);
    }
    if (hits(groupPrevArrow) && isLit(groupPrevArrow)) {
        groupPrevArrow->runAction(pulse(content::kGroupArrowPulse));
        setTouchEnabled(false);
        armEnableTouch(content::kPagingLockSeconds);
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
    engine::Director::instance().replaceScene(
        engine::TransitionFade::create(content::kBackFadeSeconds, LevelScreen::scene()));
}
