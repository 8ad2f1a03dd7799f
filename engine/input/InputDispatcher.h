// InputDispatcher.h — queues platform input and routes it at the next frame.
//
// Platforms (desktop window, headless script, Java natives) queue events from any
// thread; Director::mainLoop delivers them in step 1 to the running scene. All input
// is dropped while a transition runs. Every queued event is traced as `input`.
//
// Bounds, so that a host flooding input from another thread costs neither memory nor
// frame time: a frame delivers at most kEventsPerFrame events (the rest wait, in
// order); at most kMaxQueuedEvents wait, and beyond that new events are dropped —
// except the end or cancel of a touch whose began was queued, so no layer is left
// with a touch that never ends (the latest kMaxOpenTouches touches down count); an
// event carries at most kMaxTouchPoints touches. The delivery after a drop logs how
// many were dropped.
#pragma once

#include <cstddef>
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
    size_t queuedEventCount() const;

    static constexpr size_t kEventsPerFrame = 256;
    static constexpr size_t kMaxQueuedEvents = 1024;
    static constexpr size_t kMaxOpenTouches = 32;
    static constexpr size_t kMaxTouchPoints = 32;

private:
    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
