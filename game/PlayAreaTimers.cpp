// PlayAreaTimers.cpp — what the play scene does on its own timers: input back on,
// the first vocal, the word picture's idle animations and the last word's burst.
//
// CheckLevelComplete makes the celebration once per process: leaving Z word 4 before
// OpensettingCmplt runs lets the pending timer die with the scene, and no later
// visit arms it again.
#include <string>

#include "engine/services/Services.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/ParticleSetup.h"
#include "game/PlayArea.h"
#include "game/PlayAreaContent.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"

namespace content = pellowin::playarea;

void PlayArea::EnableTouch() {
    setKeyEnabled(true);
    setTouchEnabled(true);
}

void PlayArea::StartVocal() {
    engine::audio().playEffect(content::format(content::kFullVocalPattern, MainAlpbhabet, SubAlphabet));
}

// Cuts into whatever plays, a tap reaction included; never on the letter character.
void PlayArea::idle_animation() {
    const uint32_t r = engine::Random::instance().next();
    const int n = static_cast<int>(r % 5);
    engine::log("Idle Animation %d", n + 1);
    const std::string name = content::format(content::kWordIdlePattern, n + 1);
    for (engine::SkeletonNode* node : {wordSkeleton, wordShadow}) {
        node->clearTracks();
        node->setAnimation(content::kAnimationTrack, name, false);
        node->addAnimation(content::kAnimationTrack, content::kWordIdle, true, 0);
    }
}

void PlayArea::LevelComplete() {
    if (MainAlpbhabet != content::kLetterCount || SubAlphabet != content::kWordsPerLetter) return;
    if (CheckLevelComplete) return;
    CheckLevelComplete = 1;
    scheduleOnce([this](float) { OpensettingCmplt(); }, content::kCompletionDelay,
                 content::kOpensettingCmpltKey);
}

void PlayArea::OpensettingCmplt() {
    if (!particleplay) {
        engine::log("PlayArea: no burst layer for the completion");
        return;
    }
    particleplay->ResetParticle(true, pellowin::designPoint(content::kCentre),
                                content::kCompletionBurstDelay);
}
