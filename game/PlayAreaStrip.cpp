// PlayAreaStrip.cpp — the letter strip: its pop-in at the build, the rocking current
// letter, paging between groups, and the arrows' dimming.
//
// ManageEffect[g] set means group g's pop-in has played: the next scene built for
// that group shows its letters at full size at once.
#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "game/PlayArea.h"
#include "game/PlayAreaContent.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"

namespace content = pellowin::playarea;
using pellowin::designPoint;
using pellowin::halfSum;


void PlayArea::popInStripGroup() {
    const int group = content::letterGroupOf(MainAlpbhabet);
    letterGroup = group;
    for (int other = 1; other <= content::kGroupCount; ++other)
        if (other != group) ManageEffect[other] = 0;
    // Read once: the loop sets the flag at its first letter, and the letters after it
    // must still pop in one by one.
    const bool shownBefore = ManageEffect[group] == 1;
    const content::LetterRun& run = content::showRun(group);
    for (int letter = run.first; letter <= run.last; ++letter) {
        const engine::Vec2 slot = content::letterSlotPoints(letter);
        letterSprites[letter]->setPosition(designPoint(slot));
        if (shownBefore) {
            letterSprites[letter]->setScale(content::kStripLetterScale * halfSum());
        } else {
            letterSprites[letter]->runAction(engine::Sequence({
                engine::Delay(run.delayOf(letter)),
                engine::ScaleTo(content::kStripPopSeconds, content::kStripLetterScale * halfSum()),
            }));
            ManageEffect[group] = 1;
        }
    }
}

void PlayArea::rockCurrentLetter() {
    const bool valid = MainAlpbhabet >= 1 && MainAlpbhabet <= content::kLetterCount;
    letterSprites[valid ? MainAlpbhabet : 1]->runAction(
        engine::RepeatForever(engine::Sequence({
            engine::RotateBy(content::kRockSeconds, -content::kRockDegrees),
            engine::RotateBy(content::kRockSeconds, content::kRockDegrees),
        })));
}

// Letters of the old group scale out and the new group's scale in, each after its
// own delay, from their slots.
void PlayArea::pageGroups(int fromGroup, int toGroup) {
    if (fromGroup < 1 || fromGroup > content::kGroupCount || toGroup < 1 ||
        toGroup > content::kGroupCount)
        return;
    const content::LetterRun& hide = content::hideRun(fromGroup);
    for (int letter = hide.first; letter <= hide.last; ++letter)
        scaleStripLetter(letter, hide.delayOf(letter), 0.0f);
    const content::LetterRun& show = content::showRun(toGroup);
    for (int letter = show.first; letter <= show.last; ++letter)
        scaleStripLetter(letter, show.delayOf(letter), content::kStripLetterScale * halfSum());
}

void PlayArea::scaleStripLetter(int letter, float delay, float scale) {
    engine::Sprite* sprite = letterSprites[letter];
    const engine::Vec2 slot = content::letterSlotPoints(letter);
    sprite->setPosition(designPoint(slot));
    sprite->runAction(
        engine::Sequence({engine::Delay(delay), engine::ScaleTo(content::kStripPopSeconds, scale)}));
}

void PlayArea::CheckOpacity() {
    const bool lastWord = MainAlpbhabet == content::kLetterCount && SubAlphabet == content::kWordsPerLetter;
    const bool firstWord = MainAlpbhabet == 1 && SubAlphabet == 1;
    nextWordArrow->setOpacity(lastWord ? content::kDimmedWordArrow : content::kLit);
    prevWordArrow->setOpacity(firstWord ? content::kDimmedWordArrow : content::kLit);
    groupPrevArrow->setOpacity(letterGroup == 1 ? content::kDimmedGroupArrow : content::kLit);
    groupNextArrow->setOpacity(letterGroup == content::kGroupCount ? content::kDimmedGroupArrow
                                                                    : content::kLit);
}
