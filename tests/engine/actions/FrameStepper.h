// FrameStepper.h — drives an action by hand at the engine's fixed step, without a
// director: startWithTarget on a fresh node, then step(1/60) per frame.
#pragma once

#include "engine/actions/Actions.h"
#include "engine/core/Node.h"

namespace engine::test {

inline constexpr double kFrame = 1.0 / 60.0;

// A node in a known, non-default state so "To" actions have something to leave.
inline Ref<Node> makeTestNode() {
    Ref<Node> node = Node::create();
    node->setPosition(100, 50);
    return node;
}

inline void stepFrames(Action& action, int frames) {
    for (int i = 0; i < frames; ++i) action.step(kFrame);
}

// Frames until the action reports done, or -1 when it is still running after `limit`.
inline int framesUntilDone(Action& action, int limit) {
    for (int frame = 1; frame <= limit; ++frame) {
        action.step(kFrame);
        if (action.isDone()) return frame;
    }
    return -1;
}

}  // namespace engine::test
