/*
 * Covers a scene change with a mask sprite that shrinks, lets the scenes swap, and grows again.
 * create fixes the duration and the incoming scene; onEnter adds the mask and starts one action
 * sequence that drives the rest, ending in finish. onExit takes the mask away by the tag it was
 * added with.
 */
#include "game/IrisTransition.h"

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/render/Sprite.h"
#include "game/common/SettingsKeys.h"

namespace {
// The mask's scale at both ends of the transition; it reaches 1 only at the midpoint.
constexpr float kClosedScale = 17.0f;
}

engine::Ref<IrisTransition> IrisTransition::create(double duration,
                                                   const engine::Ref<engine::Scene>& scene) {
    return create(duration, scene, engine::Color3B{0, 0, 0});
}

engine::Ref<IrisTransition> IrisTransition::create(double duration,
                                                   const engine::Ref<engine::Scene>& scene,
                                                   engine::Color3B color) {
    engine::Ref<IrisTransition> transition(new IrisTransition());
    if (!transition->initWithDuration(duration, scene)) return nullptr;
    transition->color_ = color;
    return transition;
}

void IrisTransition::onEnter() {
    engine::TransitionScene::onEnter();
    const engine::Size window = engine::Director::instance().winSize();
    engine::Ref<engine::Sprite> mask = engine::Sprite::create(pellowin::assets::kIrisMask);
    mask->setPosition(window.width / 2, window.height / 2);
    mask->setScale(kClosedScale);
    // The incoming scene stays hidden until hideOutShowIn runs at the midpoint.
    if (inScene()) inScene()->setVisible(false);
    addChild(mask, 2, kMaskTag);
    const double half = duration() / 2;
    // With a duration of 1 s the mask shrinks from 17 to 1 by 0.5 s, the scenes swap, and it is
    // back at 17 at 1 s.
    mask->runAction(engine::Sequence({
        engine::ScaleTo(half, 1.0f),
        engine::CallFunc([this] { hideOutShowIn(); }),
        engine::ScaleTo(half, kClosedScale),
        engine::CallFunc([this] { finish(); }),
    }));
}

void IrisTransition::onExit() {
    engine::TransitionScene::onExit();
    removeChildByTag(kMaskTag, false);
}
