// TransitionFade.h — the plain fade: out to black over the first half, swap, in
// from black over the second half.
#pragma once

#include "engine/core/TransitionScene.h"

namespace engine {

class TransitionFade : public TransitionScene {
public:
    static Ref<TransitionFade> create(double seconds, const Ref<Scene>& incoming);
    const char* className() const override { return "TransitionFade"; }
    void onEnter() override;
    void onExit() override;
};

}  // namespace engine
