// MainScreenScenery.cpp — the meadow: clouds, birds, trees, the five letter
// characters with their shadows, and the bee.
//
// Clouds and birds recycle one sprite each for the life of the screen: a crossing
// ends with the sprite shrunk to nothing and moved back beyond the right edge.
// The five draws of one cloud or bird come in the order start x, start y, crossing
// time, return x, return y.
#include <cstdio>

#include "engine/actions/Actions.h"
#include "engine/render/Sprite.h"
#include "engine/skeleton/SkeletonNode.h"
#include "game/MainScreen.h"
#include "game/MainScreenContent.h"
#include "game/SkeletonLoadRecord.h"

namespace ms = pellowin::mainscreen;
using pellowin::halfSum;

namespace {

// base + spread × (u, v), with u drawn before v.
engine::Vec2 drawPoint(ms::ReferencePoint base, ms::ReferencePoint spread) {
    const double u = ms::drawFraction();
    const double v = ms::drawFraction();
    return ms::at({static_cast<float>(base.x + spread.x * u), static_cast<float>(base.y + spread.y * v)});
}

double drawCrossingSeconds() {
    const double u = ms::drawFraction();
    return ms::kCrossingSeconds + ms::kCrossingSpreadSeconds * u;
}

// Shown at rest size, drift leftwards across the sky, vanish, jump back.
engine::ActionRef crossingCycle(double seconds, engine::Vec2 returnPoint) {
    return engine::Sequence({
        engine::ScaleTo(0, halfSum()),
        engine::MoveBy(seconds, engine::Vec2(DesignScaleX(ms::kCrossingDistance), 0)),
        engine::ScaleTo(0, 0.0f),
        engine::MoveTo(0, returnPoint),
    });
}

// Crossings start after `wait`; the start point was drawn before the cycle's values.
engine::ActionRef endlessCrossings(double wait, ms::ReferencePoint base, ms::ReferencePoint spread) {
    const double seconds = drawCrossingSeconds();
    const engine::Vec2 returnPoint = drawPoint(base, spread);
    return engine::Sequence({engine::Delay(wait),
                             engine::Repeat(crossingCycle(seconds, returnPoint), ms::kForever)});
}

engine::ActionRef dip(double seconds) {
    return engine::JumpBy(seconds, engine::Vec2(0, 0), ms::kDipHeight, 1);
}

engine::ActionRef sway(float degrees) {
    return engine::Sequence({engine::RotateBy(1.0, -degrees), engine::RotateBy(1.0, degrees)});
}

}  // namespace

void MainScreen::addClouds() {
    for (int i = 0; i < ms::kCloudCount; ++i) {
        engine::Ref<engine::Sprite> cloud = engine::Sprite::create(ms::kCloud);
        cloud->setPosition(drawPoint(ms::kCloudBase, ms::kCloudSpread));
        cloud->setScale(halfSum());
        addChild(cloud);
        cloud->runAction(endlessCrossings(ms::kCloudStagger * i, ms::kCloudBase, ms::kCloudSpread));
        cloudSprites[i] = cloud.get();
    }
}

void MainScreen::addBirds() {
    for (int j = 1; j <= ms::kBirdCount; ++j) {
        engine::Ref<engine::Sprite> bird = engine::Sprite::create(ms::kBird);
        bird->setPosition(drawPoint(ms::kBirdBase, ms::kBirdSpread));
        bird->setScale(halfSum());
        addChild(bird);
        bird->runAction(endlessCrossings(j, ms::kBirdBase, ms::kBirdSpread));
        bird->runAction(engine::RepeatForever(dip(ms::kBirdDipSeconds)));
        birdSprites[j - 1] = bird.get();
    }
}

void MainScreen::addTrees() {
    for (int k = 1; k <= 6; ++k) {
        char file[32];
        std::snprintf(file, sizeof file, ms::kTreePattern, k);
        engine::Ref<engine::Sprite> tree = engine::Sprite::create(file);
        tree->setScale(DesignScaleX(1), DesignScaleY(1));
        addChild(tree, 0);
        // Rooted at the bottom centre, so the sway bends the crown.
        tree->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        tree->runAction(engine::RepeatForever(sway(ms::kTreeSway)));
        treeSprites[k] = tree.get();
    }
    for (int k = 1; k <= 6; ++k) treeSprites[k]->setPosition(ms::at(ms::kTreeAt[k]));
}

void MainScreen::addCharacters() {
    for (size_t n = 0; n < ms::kCharacters.size(); ++n) {
        const ms::CharacterEntry& entry = ms::kCharacters[n];
        engine::Ref<engine::SkeletonNode> character =
            pellowin::createRecordedSkeleton(entry.skeleton, entry.atlas, 1.0f);
        character->setAnimation(1, ms::kIdleAnimation, true);
        character->setTimeScale(ms::kCharacterTimeScale);
        character->setPosition(ms::at(entry.at));
        addChild(character);
        character->setScale(halfSum());
        characterSkeletons[n] = character.get();
    }
}

// Added after the characters, so each shadow is drawn over its character's feet.
void MainScreen::addCharacterShadows() {
    for (size_t n = 0; n < characterShadows.size(); ++n) {
        engine::Ref<engine::Sprite> shadow = engine::Sprite::create(ms::kShadow);
        shadow->setScale(DesignScaleX(1), DesignScaleY(1));
        addChild(shadow, 0);
        characterShadows[n] = shadow.get();
    }
    for (size_t n = 0; n < characterShadows.size(); ++n)
        characterShadows[n]->setPosition(characterSkeletons[n]->position());
}

void MainScreen::addBee() {
    engine::Ref<engine::Sprite> bee = engine::Sprite::create(ms::kBee);
    bee->setPosition(ms::at(ms::kBeeAt));
    bee->setScale(halfSum());
    addChild(bee, 0);
    bee->runAction(engine::RepeatForever(dip(ms::kBeeDipSeconds)));
    beeSprite = bee.get();
}
