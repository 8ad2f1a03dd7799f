// TransitionFade.cpp — a black colour layer over both scenes, faded by actions.
//
// The layer sits above the two scenes (they are drawn beneath the transition's
// children): opacity 0 → 255 over the first half, then the scenes swap, then
// 255 → 0 over the second half and the transition finishes.
#include "engine/render/TransitionFade.h"

#include "engine/actions/Actions.h"
#include "engine/render/ColorLayer.h"

namespace engine {
namespace {

constexpr int kCurtainTag = 0x0FADE;

}  // namespace

Ref<TransitionFade> TransitionFade::create(double seconds, const Ref<Scene>& incoming) {
    Ref<TransitionFade> fade = makeRef<TransitionFade>();
    if (!fade->initWithDuration(seconds, incoming)) return nullptr;
    return fade;
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    if (inScene()) inScene()->setVisible(false);
    Ref<ColorLayer> curtain = ColorLayer::create(Color4B{0, 0, 0, 0});
    if (!curtain) {
        finish();
        return;
    }
    // The transition's own transform may carry a view scale; the curtain covers
    // the design area inside it like the scenes do.
    addChild(curtain, 0x7FFFFFFF, kCurtainTag);
    const double half = duration() / 2;
    curtain->runAction(Sequence({FadeTo(half, 255), CallFunc([this] { hideOutShowIn(); }),
                                 FadeTo(half, 0), CallFunc([this] { finish(); })}));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    removeChildByTag(kCurtainTag);
}

}  // namespace engine
