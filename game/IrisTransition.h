// IrisTransition.h — the screens' own transition: an iris mask closes from far
// larger than the window to its own size over the first half, the scenes swap, and
// it opens again over the second half. Neither scene moves; both go on animating.
#pragma once

#include "engine/core/TransitionScene.h"

class IrisTransition : public engine::TransitionScene {
public:
    static engine::Ref<IrisTransition> create(double duration, const engine::Ref<engine::Scene>& scene);
    // The colour is kept but not drawn: the mask picture alone makes the effect.
    static engine::Ref<IrisTransition> create(double duration, const engine::Ref<engine::Scene>& scene,
                                              engine::Color3B color);
    const char* className() const override { return "IrisTransition"; }

    void onEnter() override;
    void onExit() override;

    engine::Color3B irisColor() const { return color_; }
    static constexpr int kMaskTag = 0x1415;

private:
    engine::Color3B color_{0, 0, 0};
};
