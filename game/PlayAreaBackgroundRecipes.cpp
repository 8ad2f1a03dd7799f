// PlayAreaBackgroundRecipes.cpp — BgAnimation's recipes outside the falling family:
// drifting (1, 2), dangling columns (11), pop and grow (12..14), twinkle (15), the
// turning centre picture (16, 17) and the pulse (18).
//
// Draws follow the order of the steps in each sprite's sequence, one per statement.
#include "engine/actions/Actions.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "game/PlayArea.h"
#include "game/PlayAreaContent.h"
#include "game/common/DesignScale.h"

namespace content = pellowin::playarea;
using pellowin::designPoint;
using pellowin::halfSum;

namespace {

// The same shared generator that the falling recipes draw from.
engine::Random& rng() { return engine::Random::instance(); }

int remainder(uint32_t modulo) { return static_cast<int>(rng().next() % modulo); }

int drawWhole(content::WholeDraw d) { return d.base + remainder(d.modulo); }

// Sprite 1 waits 1.0 s, sprite 2 waits 1.9 s and sprite 10 waits 9.1 s.
double startDelay(int k) { return content::kSpriteStart.at(k); }

// (X(x.at(u)), Y(y.at(v))) with two fresh fractions.
engine::Vec2 randomPoint(content::Spread x, content::Spread y) {
    // Named locals fix the order. Written as two call arguments, the draws could be evaluated in
    // either order and x and y could trade fractions.
    const float u = rng().fraction();
    const float v = rng().fraction();
    return designPoint(x.at(u), y.at(v));
}

// Somewhere on the screen.
engine::Vec2 onScreenPoint() {
    // x lies in 10..1000 and y in 100..700, reference units. The lower limit on y keeps the points
    // clear of the strip, whose slots sit at y = 67.
    const int x = drawWhole(content::kOnScreenX);
    const int y = drawWhole(content::kOnScreenY);
    return designPoint(static_cast<float>(x), static_cast<float>(y));
}

// Draws a whole angle of 20..350 degrees once. The action turns the sprite to that absolute angle
// at once, so repeating it does not add up.
engine::ActionRef randomTilt() {
    const int tilt = drawWhole(content::kTilt);
    return engine::RotateTo(0, static_cast<float>(tilt));
}

engine::Vec2 centre() { return designPoint(content::kCentre); }

// A relative move of -2000 reference units along x. From a respawn x of 1200..1800 it ends at
// -800..-200, past the left edge.
engine::ActionRef driftAcross(double seconds) {
    return engine::MoveBy(seconds, {DesignScaleX(content::kDriftDistance), 0});
}

}  // namespace

// Each sprite crosses to the left, is scaled to 0, jumps back to the right and crosses again. Its
// single crossing time and respawn point serve all its passes.
void PlayArea::driftLeft() {
    const float s = halfSum();
    for (int k = 1; k <= animCount; ++k) {
        const float u = rng().fraction();
        // The fraction maps to 22..40 s for a fixed distance, so it sets the sprite's speed.
        engine::ActionRef cross = driftAcross(content::kDriftSeconds.at(u));
        const engine::Vec2 respawn = randomPoint(content::kDriftRespawnX, content::kDriftRespawnY);
        // The first crossing starts where the build put the sprite.
        animSprites[k]->runAction(engine::Sequence({
            engine::Delay(startDelay(k)),
            engine::Repeat(engine::Sequence({engine::ScaleTo(0, s), cross, engine::ScaleTo(0, 0),
                                             engine::MoveTo(0, respawn)}),
                           content::kEndlessRepeat),
        }));
    }
}

void PlayArea::driftLeftFive() {
    const float s = halfSum();
    for (int k = 1; k <= content::kDriftFiveSprites; ++k) {
        // The first point has y in 500..780, while later passes start at y in 600..780, so only
        // the first crossing can run below 600.
        const engine::Vec2 first = randomPoint(content::kDriftFiveFirstX, content::kDriftFiveFirstY);
        const float u = rng().fraction();
        engine::ActionRef cross = driftAcross(content::kDriftFiveSeconds.at(u));
        // Used at the end of every pass, never for the first crossing. Scaling to 0 comes before
        // this jump, so the sprite is not seen flying back.
        const engine::Vec2 respawn = randomPoint(content::kDriftRespawnX, content::kDriftFiveRespawnY);
        animSprites[k]->runAction(engine::Sequence({
            engine::Delay(startDelay(k)),
            engine::MoveTo(0, first),
            engine::Repeat(engine::Sequence({engine::ScaleTo(0, s), cross, engine::ScaleTo(0, 0),
                                             engine::MoveTo(0, respawn)}),
                           content::kEndlessRepeat),
        }));
    }
}

// Columns 98 reference units apart, in whole screen points.
void PlayArea::danglingColumns() {
    // columnX is a member used as a running cursor: set here, read by each sprite and stepped at
    // the end of the loop. The cast drops any fraction of a screen point.
    columnX = static_cast<int>(DesignScaleX(content::kColumnFirstX));
    columnTopY = static_cast<int>(DesignScaleY(content::kColumnTopY));
    for (int k = 1; k <= animCount; ++k) {
        const float x = static_cast<float>(columnX);
        // Lies in 450..900 reference units. A draw above 768 therefore stops the sprite's origin
        // above the top of the reference screen.
        const int low = drawWhole(content::kColumnLowY);
        // Drops for 4 s and rises for 3 s, with x held still. The rise ends at the unrounded top
        // height; the instant move opening the next pass returns it to the whole-point columnTopY,
        // a difference of less than one point.
        animSprites[k]->runAction(engine::Sequence({
            engine::Delay(startDelay(k)),
            engine::Repeat(engine::Sequence({
                               engine::MoveTo(0, {x, static_cast<float>(columnTopY)}),
                               engine::MoveTo(content::kColumnDropSeconds,
                                              {x, DesignScaleY(static_cast<float>(low))}),
                               engine::MoveTo(content::kColumnRiseSeconds,
                                              {x, DesignScaleY(content::kColumnTopY)}),
                           }),
                           content::kLongRepeat),
        }));
        // The truncation happens at every step, so lost fractions add up: with a step of 100.5
        // points, 100 goes to 200 and then 300, not 301. After the loop columnX lies one step past
        // the last column.
        columnX = static_cast<int>(static_cast<float>(columnX) + DesignScaleX(content::kColumnStepX));
    }
}

// 12 grows to the rest scale, 13 to a drawn fraction of it, 14 flashes in at six
// times its size and settles in 2 s.
void PlayArea::popAndGrow(int recipe) {
    // All three recipes share the same rest, tilt, pop, vanish and move; only the opening of the
    // cycle differs. One pass lasts 8.2 s for recipes 12 and 13, and 9.2 s for 14.
    const float s = halfSum();
    for (int k = 1; k <= animCount; ++k) {
        // Used for the first pass only. It is drawn before the fraction of recipe 13, the tilt and
        // the later point, matching the order in which the steps run.
        const engine::Vec2 first = onScreenPoint();
        std::vector<engine::ActionRef> cycle;
        if (recipe == 13) {
            const float u = rng().fraction();
            // The target is 0.6 to 1.0 of the rest scale, and the same for every pass of this
            // sprite.
            cycle.push_back(engine::ScaleTo(content::kGrowSeconds, s * content::kGrowFraction.at(u)));
        } else if (recipe == 14) {
            // The jump to six times the rest scale takes no time; the shrink to rest is what is
            // seen.
            cycle.push_back(engine::ScaleTo(0, s * content::kFlashScale));
            cycle.push_back(engine::ScaleTo(content::kSettleSeconds, s));
        } else {
            cycle.push_back(engine::ScaleTo(content::kGrowSeconds, s));
        }
        cycle.push_back(engine::Delay(content::kGrownRestSeconds));
        // The tilt takes no time and falls between the rest and the pop, so the turn shows on a
        // full-grown picture. Later passes repeat the same angle.
        cycle.push_back(randomTilt());
        // Measured from the rest scale, not from the size reached. A recipe 13 sprite that grew to
        // 0.6 also swells to 1.2.
        cycle.push_back(engine::ScaleTo(content::kPopSeconds, s * content::kPopScale));
        cycle.push_back(engine::ScaleTo(content::kVanishSeconds, 0));
        cycle.push_back(engine::Delay(content::kHiddenSeconds));
        // Moves while the scale is 0. The point is drawn once, so the second pass and all later
        // ones appear at this same place.
        cycle.push_back(engine::MoveTo(0, onScreenPoint()));

        std::vector<engine::ActionRef> steps{engine::Delay(startDelay(k))};
        // Set once before the loop; no step in the cycle touches opacity, so the sprite stays
        // translucent.
        if (recipe == 14) steps.push_back(engine::FadeTo(0, content::kFlashOpacity));
        steps.push_back(engine::MoveTo(0, first));
        steps.push_back(engine::Repeat(engine::Sequence(std::move(cycle)), content::kEndlessRepeat));
        animSprites[k]->runAction(engine::Sequence(std::move(steps)));
    }
}

// Sprites 1..9 only; the tenth stays off-screen.
void PlayArea::twinkle() {
    for (int k = 1; k <= content::kTwinkleSprites; ++k) {
        engine::Sprite* sprite = animSprites[k];
        // Takes effect at once, before any action runs, so the sprite cannot show until its first
        // fade-in, whatever its start delay.
        sprite->setOpacity(0);
        const engine::Vec2 first = onScreenPoint();
        // Drawn between the two points because the tilt step runs between the two moves.
        engine::ActionRef tilt = randomTilt();
        const engine::Vec2 next = onScreenPoint();
        // One pass takes 5.7 s. The tilt is applied while the picture is lit, just before it fades
        // out; the jump to the next point happens in the dark. From the second pass on the sprite
        // lights up at that same point.
        sprite->runAction(engine::Sequence({
            engine::Delay(startDelay(k)),
            engine::MoveTo(0, first),
            engine::Delay(content::kTwinkleShowAfter),
            engine::Show(),
            engine::Repeat(engine::Sequence({engine::FadeTo(content::kTwinkleFadeInSeconds, content::kLit),
                                             engine::Delay(content::kTwinkleLitSeconds), tilt,
                                             engine::FadeTo(content::kTwinkleFadeOutSeconds, 0),
                                             engine::Delay(content::kTwinkleDarkSeconds),
                                             engine::MoveTo(0, next),
                                             engine::Delay(content::kTwinkleMovedSeconds)}),
                           content::kEndlessRepeat),
        }));
    }
}

// One large picture at the centre turning for ever; the other nine stay hidden.
void PlayArea::turningCentre(float degreesPerSecond) {
    // Hides sprite 1 too; the Show step in its action brings it back. This keeps the loop free of
    // a special case.
    for (int k = 1; k <= animCount; ++k) {
        animSprites[k]->setVisible(false);
        animSprites[k]->setPosition(centre());
    }
    // RotateBy is relative, so the passes join into one steady turn: 10 degrees in each 1 s step
    // makes a full circle in 36 s. The sign of the argument sets the direction.
    animSprites[1]->runAction(engine::RepeatForever(engine::Sequence({
        engine::MoveTo(0, centre()),
        engine::Show(),
        engine::RotateBy(content::kTurnStepSeconds, degreesPerSecond),
        engine::ScaleTo(0, halfSum() * content::kTurnScale),
    })));
}

// Translucent pictures grow out of the centre and shrink back, each with its own
// pauses, so they drift out of step.
void PlayArea::pulseFromCentre() {
    // Runs at once, ahead of the actions, so nothing shows during the 0.5 s start delay. The same
    // scale and position are set again inside each sequence.
    for (int k = 1; k <= animCount; ++k) {
        animSprites[k]->setScale(0);
        animSprites[k]->setPosition(centre());
    }
    const float s = halfSum();
    // Both waits grow with k, so the cycles differ in length: 0.35 + 6 + 0.3 + 6 = 12.65 s for
    // sprite 1 and 13.1 s for sprite 2. Each further sprite takes 0.45 s more, which is what pulls
    // them apart.
    for (int k = 1; k <= animCount; ++k) {
        animSprites[k]->runAction(engine::Sequence({
            engine::Delay(content::kPulseStartDelay),
            engine::FadeTo(0, content::kPulseOpacity),
            engine::ScaleTo(0, 0),
            engine::MoveTo(0, centre()),
            engine::Repeat(engine::Sequence({engine::Delay(content::kPulseGrowWait.at(k)),
                                             engine::ScaleTo(content::kPulseSeconds,
                                                             s * content::kPulseScale),
                                             engine::Delay(content::kPulseShrinkWait.at(k)),
                                             engine::ScaleTo(content::kPulseSeconds, 0)}),
                           content::kLongRepeat),
        }));
    }
}
