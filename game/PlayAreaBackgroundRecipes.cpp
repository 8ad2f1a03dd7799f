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

engine::Random& rng() { return engine::Random::instance(); }

int remainder(uint32_t modulo) { return static_cast<int>(rng().next() % modulo); }

double startDelay(int k) { return 0.1 + 0.9 * k; }

// (X(base x + u × spread x), Y(base y + u × spread y)) with two fresh fractions.
engine::Vec2 randomPoint(float baseX, float spreadX, float baseY, float spreadY) {
    const float u = rng().fraction();
    const float v = rng().fraction();
    return designPoint(baseX + spreadX * u, baseY + spreadY * v);
}

// (X(10 + r % 991), Y(100 + r % 601)): somewhere on the screen.
engine::Vec2 onScreenPoint() {
    const int x = 10 + remainder(991);
    const int y = 100 + remainder(601);
    return designPoint(static_cast<float>(x), static_cast<float>(y));
}

engine::ActionRef randomTilt() {
    const int tilt = 20 + remainder(331);
    return engine::RotateTo(0, static_cast<float>(tilt));
}

engine::Vec2 centre() { return designPoint(512, 384); }

}  // namespace

void PlayArea::driftLeft() {
    const float s = halfSum();
    for (int k = 1; k <= animCount; ++k) {
        const float u = rng().fraction();
        engine::ActionRef cross = engine::MoveBy(22 + 18 * u, {DesignScaleX(-2000), 0});
        const engine::Vec2 respawn = randomPoint(1200, 600, 100, 680);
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
    for (int k = 1; k <= 5; ++k) {
        const engine::Vec2 first = randomPoint(1100, 700, 500, 280);
        const float u = rng().fraction();
        engine::ActionRef cross = engine::MoveBy(20 + 18 * u, {DesignScaleX(-2000), 0});
        const engine::Vec2 respawn = randomPoint(1200, 600, 600, 180);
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
    columnX = static_cast<int>(DesignScaleX(80));
    columnTopY = static_cast<int>(DesignScaleY(1200));
    for (int k = 1; k <= animCount; ++k) {
        const float x = static_cast<float>(columnX);
        const int low = 450 + remainder(451);
        animSprites[k]->runAction(engine::Sequence({
            engine::Delay(startDelay(k)),
            engine::Repeat(engine::Sequence({
                               engine::MoveTo(0, {x, static_cast<float>(columnTopY)}),
                               engine::MoveTo(4, {x, DesignScaleY(static_cast<float>(low))}),
                               engine::MoveTo(3, {x, DesignScaleY(1200)}),
                           }),
                           content::kLongRepeat),
        }));
        columnX = static_cast<int>(static_cast<float>(columnX) + DesignScaleX(98));
    }
}

// 12 grows to the rest scale, 13 to a drawn fraction of it, 14 flashes in at six
// times its size and settles in 2 s.
void PlayArea::popAndGrow(int recipe) {
    const float s = halfSum();
    for (int k = 1; k <= animCount; ++k) {
        const engine::Vec2 first = onScreenPoint();
        std::vector<engine::ActionRef> cycle;
        if (recipe == 13) {
            const float u = rng().fraction();
            cycle.push_back(engine::ScaleTo(1, s * (0.6f + 0.4f * u)));
        } else if (recipe == 14) {
            cycle.push_back(engine::ScaleTo(0, s * 6));
            cycle.push_back(engine::ScaleTo(2, s));
        } else {
            cycle.push_back(engine::ScaleTo(1, s));
        }
        cycle.push_back(engine::Delay(4));
        cycle.push_back(randomTilt());
        cycle.push_back(engine::ScaleTo(0.2, s * 1.2f));
        cycle.push_back(engine::ScaleTo(1.5, 0));
        cycle.push_back(engine::Delay(1.5));
        cycle.push_back(engine::MoveTo(0, onScreenPoint()));

        std::vector<engine::ActionRef> steps{engine::Delay(startDelay(k))};
        if (recipe == 14) steps.push_back(engine::FadeTo(0, 100));
        steps.push_back(engine::MoveTo(0, first));
        steps.push_back(engine::Repeat(engine::Sequence(std::move(cycle)), content::kEndlessRepeat));
        animSprites[k]->runAction(engine::Sequence(std::move(steps)));
    }
}

// Sprites 1..9 only; the tenth stays off-screen.
void PlayArea::twinkle() {
    for (int k = 1; k <= 9; ++k) {
        engine::Sprite* sprite = animSprites[k];
        sprite->setOpacity(0);
        const engine::Vec2 first = onScreenPoint();
        engine::ActionRef tilt = randomTilt();
        const engine::Vec2 next = onScreenPoint();
        sprite->runAction(engine::Sequence({
            engine::Delay(startDelay(k)),
            engine::MoveTo(0, first),
            engine::Delay(0.8),
            engine::Show(),
            engine::Repeat(engine::Sequence({engine::FadeTo(1, 255), engine::Delay(2), tilt,
                                             engine::FadeTo(0.8, 0), engine::Delay(1.5),
                                             engine::MoveTo(0, next), engine::Delay(0.4)}),
                           content::kEndlessRepeat),
        }));
    }
}

// One large picture at the centre turning for ever; the other nine stay hidden.
void PlayArea::turningCentre(float degreesPerSecond) {
    for (int k = 1; k <= animCount; ++k) {
        animSprites[k]->setVisible(false);
        animSprites[k]->setPosition(centre());
    }
    animSprites[1]->runAction(engine::RepeatForever(engine::Sequence({
        engine::MoveTo(0, centre()),
        engine::Show(),
        engine::RotateBy(1, degreesPerSecond),
        engine::ScaleTo(0, halfSum() * 1.3f),
    })));
}

// Translucent pictures grow out of the centre and shrink back, each with its own
// pauses, so they drift out of step.
void PlayArea::pulseFromCentre() {
    for (int k = 1; k <= animCount; ++k) {
        animSprites[k]->setScale(0);
        animSprites[k]->setPosition(centre());
    }
    const float s = halfSum();
    for (int k = 1; k <= animCount; ++k) {
        animSprites[k]->runAction(engine::Sequence({
            engine::Delay(0.5),
            engine::FadeTo(0, 100),
            engine::ScaleTo(0, 0),
            engine::MoveTo(0, centre()),
            engine::Repeat(engine::Sequence({engine::Delay(0.1 + 0.25 * k), engine::ScaleTo(6, s * 2),
                                             engine::Delay(0.1 + 0.2 * k), engine::ScaleTo(6, 0)}),
                           content::kLongRepeat),
        }));
    }
}
