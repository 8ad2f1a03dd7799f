// Module core (engine/core, engine/input; in the README's module table).
// The scene graph and its frame: nodes, scenes, layers, the director, the scheduler,
// the routing of touches and keys. It draws through FrameSink and runs actions through
// ActionRunner, knowing neither drawing nor actions.
// May use: the base module (engine/platform).
//
// Director.h — runs the frame: input, actions, timers, scene switch, drawing.
//
// Frame order (mainLoop(dt)), fixed:
//   1. deliver queued input and main-thread tasks (HTTP completions, host callbacks)
//   2. advance actions, in the order they were started
//   3. fire due timers, by deadline, ties in arming order, across all targets
//   4. apply a pending scene switch (its `scene` trace event is in this frame)
//   5. draw
// A timer or action started in frame k first advances in frame k+1. Engine time is
// kept in double precision; a delay d is reached in the frame where the accumulated
// time reaches d within 1e-6 s.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/ActionRunner.h"
#include "engine/core/FrameSink.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"

namespace engine {

class InputDispatcher;
class Scheduler;

class Director {
public:
    static Director& instance();

    // Called right after a new scene has become the pending scene, with the scene
    // and the running one (null at the first scene). The application extends every
    // replacement through it.
    using ReplaceHook = std::function<void(Scene* incoming, Scene* running)>;
    void setReplaceHook(ReplaceHook hook);

    void runWithScene(const Ref<Scene>& scene);
    // The scene becomes the running scene at the end of this frame; of two requests
    // before one switch the later wins; during a transition it waits for its end.
    void replaceScene(const Ref<Scene>& scene);
    Scene* runningScene() const;
    // Used by TransitionScene::finish: switch to `scene` without entering it again.
    void replaceSceneFromTransition(const Ref<Scene>& scene);
    bool isInTransition() const;

    void pause();
    void resume();
    bool isPaused() const;

    void setAnimationInterval(double seconds);
    double animationInterval() const;
    void setDisplayStats(bool on);
    bool isDisplayStats() const;

    void setView(View* view);   // attached once; null until then
    View* view() const;
    Size winSize() const;       // the design size
    Vec2 convertToGL(Vec2 viewPixels) const;

    // The renderer frame step 5 draws into (engine/render/Renderer.h is one); null:
    // frames are not drawn.
    void setRenderer(FrameSink* renderer);
    FrameSink* renderer() const;

    // One frame of `dt` seconds (see the frame order above).
    void mainLoop(double dt);
    double engineTime() const;  // seconds advanced while not paused
    uint64_t frameCount() const;

    Scheduler& scheduler();
    // The running actions (engine/actions/ActionManager.h); null until the first action
    // is made. reset() clears it and keeps it.
    ActionRunner* actionRunner();
    void setActionRunner(std::unique_ptr<ActionRunner> runner);
    InputDispatcher& input();

    // Thread-safe: queues `task` to run on the main thread at the next frame's
    // step 1. Any thread may call it. A frame runs at most kTasksPerFrame queued
    // tasks, in order; the rest wait for the next frames. At most kMaxQueuedTasks
    // wait: beyond that a task is dropped, and the next frame logs how many were.
    void postToMainThread(std::function<void()> task);
    // The same for reports where, in a flood, only the latest matters (a view scale
    // from the host): while fewer than kMaxQueuedTasks wait, every one is queued and
    // runs in order like any task. Past the bound, this one replaces the newest task still
    // waiting under the same `key` and is queued last (the next frame logs once per
    // flood that reports were merged). Keyed tasks are never dropped for the bound.
    void postLatestToMainThread(const std::string& key, std::function<void()> task);
    size_t queuedTaskCount() const;
    // Blocks the calling thread until a task is waiting or `timeoutMs` has passed;
    // true when one is waiting. For hosts and tests that have nothing to do until
    // another thread posts (an HTTP answer), instead of spinning on frames.
    bool waitForMainThreadTask(long timeoutMs) const;
    static constexpr size_t kTasksPerFrame = 64;
    static constexpr size_t kMaxQueuedTasks = 1024;

    // Keeps `object` alive until the end of the current frame (or the next one when
    // called outside a frame): nodes removed during an update or a visit die after it.
    void releaseLater(Ref<RefCounted> object);
    bool isInFrame() const;

    // Tears everything down (scenes, timers, actions, queues, time) for a fresh
    // boot in the same process (tests, the Java host's re-launch).
    void reset();

private:
    Director();
    void makePending(const Ref<Scene>& scene, bool fromTransition);
    void applyPendingScene();
    void runMainThreadTasks();
    void drawFrame();
    void drainReleasePool();

    struct State;
    std::unique_ptr<State> s_;
};

}  // namespace engine
