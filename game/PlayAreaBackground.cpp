// PlayAreaBackground.cpp — BgAnimation: the recipe that moves the ten decorations,
// and the falling family (recipes 3..10) told by one table of differences.
//
// Every random draw is made once, when a sprite's actions are built, so a sprite's
// endless cycle reuses its spawn point, tilt and durations. Draws are made one per
// statement in the order the steps stand in the sprite's sequence (spawn point x,
// then y, then scale, tilt and the fall's own), so a seed gives the same background on
// every compiler.
#include <string>

#include "engine/actions/Actions.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "game/PlayArea.h"
#include "game/PlayAreaContent.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"

namespace content = pellowin::playarea;
using pellowin::halfSum;

namespace {

// Returns the one shared generator, so each draw here advances a sequence that other users of the
// instance also consume. One draw added or removed shifts every value drawn after it.
engine::Random& rng() { return engine::Random::instance(); }

// The modulus is unsigned and is applied before the cast, so the result lies in 0..modulo-1 and is
// not negative. The modulo must not be 0.
int remainder(uint32_t modulo) { return static_cast<int>(rng().next() % modulo); }

int drawWhole(content::WholeDraw d) { return d.base + remainder(d.modulo); }

// Takes two draws, x then y, held in separate statements. Recipe 3 has base 100 and modulo 951, so
// x falls in 100..1050 reference units before scaling.
engine::Vec2 fallSpawnPoint(const content::FallRecipe& f) {
    const float x = DesignScaleX(static_cast<float>(f.spawnXBase + remainder(f.spawnXModulo)));
    // AboveTop gives 900 + 0..100, above the 768-unit reference height. Diagonal gives -90 +
    // 0..1090, so those sprites may start anywhere from below the bottom edge to above the top.
    const content::WholeDraw height =
        f.spawnHeight == content::SpawnHeight::Diagonal ? content::kDiagonalHeight : content::kAboveTop;
    return {x, DesignScaleY(static_cast<float>(drawWhole(height)))};
}

// Builds the one timed step of a fall and uses up one fraction for Straight and Twirl, two for
// Shrink and three for Diagonal. The durations are fixed here, so each pass of the cycle repeats
// them.
engine::ActionRef fallStep(const content::FallRecipe& f) {
    // The distance is stored positive and negated here, because y grows upwards. Recipe 10 stores
    // 0, since its Diagonal step does not use drop.
    const engine::Vec2 drop{0, DesignScaleY(-f.fallDistance)};
    switch (f.fall) {
        case content::FallStep::Straight: {
            const float u = rng().fraction();
            return engine::MoveBy(content::kFallSeconds.at(u), drop);
        }
        case content::FallStep::Shrink: {
            const float move = rng().fraction();
            const float shrink = rng().fraction();
            // The two durations are independent: fractions of 0.5 and 0.5 give a 15 s fall and a
            // 22.5 s shrink. The shrink range starts at 20 s, where the fall range ends, so the
            // sprite still has some size when it stops falling.
            return engine::Spawn({engine::MoveBy(content::kFallSeconds.at(move), drop),
                                  engine::ScaleTo(content::kShrinkSeconds.at(shrink), 0)});
        }
        case content::FallStep::Twirl: {
            const float u = rng().fraction();
            return engine::Spawn({engine::MoveBy(content::kFallSeconds.at(u), drop),
                                  engine::RotateBy(content::kTwirlSeconds, content::kTwirlDegrees)});
        }
        case content::FallStep::Diagonal: {
            const float duration = rng().fraction();
            const float across = rng().fraction();
            const float down = rng().fraction();
            // The target is absolute, so speed depends on how far the spawn point lies from it.
            // The spread for y is negative: 0.25 gives 1000 - 500 = 500, while 0.75 gives -500,
            // below the screen.
            return engine::MoveTo(content::kDiagonalSeconds.at(duration),
                                  {DesignScaleX(content::kDiagonalToX.at(across)),
                                   DesignScaleY(content::kDiagonalToY.at(down))});
        }
    }
    // Reached only if fall holds none of the four enumerators. The caller then still gets a real
    // action to put in its sequence.
    return engine::Delay(0);
}

// Expects Shared or ThreePictures, because Own would drop through to the three-picture name;
// fallingRecipe filters it out first. For k = 4 the three-picture index is 2, giving
// anim_18_4_2.png.
std::string fallPicture(const content::FallRecipe& f, int k) {
    if (f.picture == content::FallPicture::Shared) return content::format(content::kSharedFallPattern, k);
    return content::format(content::kThreeFallPattern, content::threePictureIndex(k));
}

}  // namespace

void PlayArea::BgAnimation() {
    // An out-of-range pair has already been turned into the entry for A, word 1, which is recipe
    // 1, so the switch still gets a usable number.
    const int recipe = content::bgRecipe(MainAlpbhabet, SubAlphabet);
    switch (recipe) {
        case 0: return;   // the pictures stay off-screen
        case 1: driftLeft(); return;
        case 2: driftLeftFive(); return;
        case 11: danglingColumns(); return;
        case 12:
        case 13:
        case 14: popAndGrow(recipe); return;
        case 15: twinkle(); return;
        case 16: turningCentre(content::kTurnDegreesPerSecond); return;
        case 17: turningCentre(-content::kTurnDegreesPerSecond); return;
        case 18: pulseFromCentre(); return;
        // Takes 3..10, and also any number without a case of its own; fallingRecipe does nothing
        // when the table has no row for it.
        default: fallingRecipe(recipe); return;
    }
}

void PlayArea::fallingRecipe(int recipe) {
    const content::FallRecipe* f = content::fallRecipe(recipe);
    if (!f) return;
    const float s = halfSum();
    for (int k = 1; k <= animCount; ++k) {
        engine::Sprite* sprite = animSprites[k];
        // With Own, the sprite keeps the texture it already carries.
        if (f->picture != content::FallPicture::Own) sprite->setTexture(fallPicture(*f, k));

        const engine::Vec2 spawn = fallSpawnPoint(*f);
        // The jump to the spawn point opens every pass. The Straight, Shrink and Twirl falls are
        // relative moves, so without it each pass would start where the last one ended.
        std::vector<engine::ActionRef> cycle{engine::MoveTo(0, spawn)};
        float scale = s;
        // The test also decides whether a fraction is drawn, so giving a row a spread changes
        // every later draw. Recipe 7 (0.8, 0.6) with u = 0.5 yields 1.1 times the rest scale.
        if (f->scaleSpread != 0.0f) {
            const float u = rng().fraction();
            scale = s * (f->scaleBase + f->scaleSpread * u);
        }
        // Needed on every pass, because the cycle ends at scale 0.
        cycle.push_back(engine::ScaleTo(0, scale));
        // With TiltStep::None no rotation is reset. Recipe 9 turns 2000 degrees a pass, which is
        // five full turns and 200 degrees, so each pass begins 200 degrees further round.
        if (f->tilt == content::TiltStep::Random) {
            const int tilt = drawWhole(content::kTilt);
            cycle.push_back(engine::RotateTo(0, static_cast<float>(tilt)));
        } else if (f->tilt == content::TiltStep::Fixed) {
            cycle.push_back(engine::RotateTo(0, f->fixedTilt));
        }
        cycle.push_back(fallStep(*f));
        // Scale 0 hides the jump back to the spawn point at the start of the next pass.
        cycle.push_back(engine::ScaleTo(0, 0));

        std::vector<engine::ActionRef> steps;
        // Stands outside the repeated part: the fade is applied once and nothing in the cycle
        // changes the opacity again.
        if (f->fadedFirst) steps.push_back(engine::FadeTo(0, content::kFallFadedOpacity));
        // Staggers the sprites: for recipe 3, sprite 1 waits 1.0 s and sprite 2 waits 1.9 s. The
        // wait is outside the repeat, so it is not paid again on later passes.
        steps.push_back(engine::Delay(f->startDelayBase + content::kFallStagger * k));
        steps.push_back(engine::Repeat(engine::Sequence(std::move(cycle)), content::kEndlessRepeat));
        sprite->runAction(engine::Sequence(std::move(steps)));
    }
}
