// InputDispatcher.h — queues platform input and routes it at the next frame.
//
// Platforms (desktop window, headless script, Java natives) queue events from any
// thread; Director::mainLoop delivers them in step 1 to the running scene. All input
// is dropped while a transition runs. Every queued event is traced as `input`.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Scene;

class InputDispatcher {
public:
    InputDispatcher();
    ~InputDispatcher();

    // Thread-safe queueing; x, y in view pixels, origin top-left.
    void touchBegan(int id, float x, float y);
    void touchesMoved(const std::vector<int>& ids, const std::vector<float>& xs,
                      const std::vector<float>& ys);
    void touchEnded(int id, float x, float y);
    void touchesCancelled(const std::vector<int>& ids, const std::vector<float>& xs,
                          const std::vector<float>& ys);
    void backKey();

    // Main thread, frame step 1: delivers what was queued to `scene`'s layers.
    void deliver(Scene* scene, bool inputBlocked);
    void clear();

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
