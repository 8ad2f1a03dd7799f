// Director.cpp — the frame loop and the scene switch.
//
// Scene switching: every request goes through the pending slot and is applied in
// frame step 4, so a scene asked for from a timer, an action or a touch handler
// never swaps the tree under the code that asked. The first scene, run outside a
// frame (at launch), is applied at once so launch-time timers count from frame 1.
// While a transition runs, requests wait in a second slot and are applied as the
// transition hands over. The replace hook runs as each scene becomes pending.
//
// Objects removed during a frame are kept in a release pool until the frame ends,
// then destroyed; reset() drains it too.
#include "engine/core/Director.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <vector>

#include "engine/core/FrameSink.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TransitionScene.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace engine {

namespace {
constexpr double kDefaultInterval = 1.0 / 60.0;
constexpr int kMaxSwitchesPerFrame = 4;  // hand-over plus a waiting request, with margin

void enterTransitionDidFinish(Node* node) {
    node->onEnterTransitionDidFinish();
    std::vector<Ref<Node>> kids = node->children();
    for (auto& c : kids) enterTransitionDidFinish(c.get());
}

void installTraceClock() {
    Trace::instance().setClock([] { return Director::instance().engineTime(); },
                               [] { return Director::instance().frameCount(); });
}
}  // namespace

struct Director::State {
    Ref<Scene> running;
    Ref<Scene> pending;
    bool pendingFromTransition = false;
    Ref<Scene> waiting;  // asked for while a transition runs
    ReplaceHook hook;

    bool paused = false;
    double interval = kDefaultInterval;
    bool displayStats = false;
    View* view = nullptr;
    FrameSink* renderer = nullptr;
    double time = 0;
    uint64_t frame = 0;
    bool inFrame = false;

    Scheduler scheduler;
    std::unique_ptr<ActionRunner> actions;
    InputDispatcher input;

    struct Task {
        std::string key;   // empty: not coalesced
        std::function<void()> work;
    };
    mutable std::mutex taskMutex;
    mutable std::condition_variable taskPosted;
    std::deque<Task> tasks;
    size_t droppedTasks = 0;
    size_t mergedTasks = 0;      // keyed tasks replaced by a later one past the bound
    bool mergingLogged = false;  // the log said so for the current flood
    std::vector<Ref<RefCounted>> releasePool;

    bool transitionRunning() const {
        return pendingFromTransition || dynamic_cast<TransitionScene*>(running.get()) != nullptr;
    }
};

Director& Director::instance() {
    // Never destroyed: node destructors running during static teardown still
    // reach the scheduler and the action manager.
    static Director* director = new Director();
    return *director;
}

Director::Director() : s_(std::make_unique<State>()) { installTraceClock(); }

void Director::setReplaceHook(ReplaceHook hook) { s_->hook = std::move(hook); }

// --- scenes ------------------------------------------------------------------------

void Director::runWithScene(const Ref<Scene>& scene) {
    if (!scene) {
        log("Director: runWithScene without a scene; ignored");
        return;
    }
    if (s_->running || s_->pending || s_->inFrame) {
        replaceScene(scene);
        return;
    }
    s_->pending = scene;
    s_->pendingFromTransition = false;
    if (s_->hook) s_->hook(scene.get(), nullptr);
    applyPendingScene();
}

void Director::replaceScene(const Ref<Scene>& scene) {
    if (!scene) {
        log("Director: replaceScene without a scene; ignored");
        return;
    }
    if (s_->transitionRunning()) {
        s_->waiting = scene;  // the later request wins
        return;
    }
    makePending(scene, false);
}

void Director::replaceSceneFromTransition(const Ref<Scene>& scene) {
    if (!scene) {
        log("Director: a transition handed over no scene; ignored");
        return;
    }
    makePending(scene, true);
}

void Director::makePending(const Ref<Scene>& scene, bool fromTransition) {
    s_->pending = scene;
    s_->pendingFromTransition = fromTransition;
    if (s_->hook) s_->hook(scene.get(), s_->running.get());
}

void Director::applyPendingScene() {
    for (int i = 0; i < kMaxSwitchesPerFrame && s_->pending; ++i) {
        Ref<Scene> next = std::move(s_->pending);
        s_->pending = nullptr;
        s_->pendingFromTransition = false;
        Ref<Scene> old = s_->running;

        auto* transition = dynamic_cast<TransitionScene*>(next.get());
        if (transition) {
            // The outgoing scene stays on stage, held by the transition.
            transition->out_ = (old == transition->in_) ? nullptr : old;
        } else if (old && old->isRunning()) {
            old->onExit();
        }
        s_->running = next;
        if (!next->isRunning()) next->onEnter();
        if (!transition) enterTransitionDidFinish(next.get());

        TraceFields fields = TraceFields::object();
        fields["name"] = next->traceName();
        Trace::instance().emit("scene", std::move(fields));

        if (old && old != next) releaseLater(old);
        if (!s_->transitionRunning() && s_->waiting) {
            Ref<Scene> waiting = std::move(s_->waiting);
            s_->waiting = nullptr;
            makePending(waiting, false);
        }
    }
}

Scene* Director::runningScene() const { return s_->running.get(); }

bool Director::isInTransition() const {
    return dynamic_cast<TransitionScene*>(s_->running.get()) != nullptr;
}

// --- state -------------------------------------------------------------------------

void Director::pause() { s_->paused = true; }
void Director::resume() { s_->paused = false; }
bool Director::isPaused() const { return s_->paused; }

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0 && std::isfinite(seconds)) s_->interval = seconds;
}
double Director::animationInterval() const { return s_->interval; }
void Director::setDisplayStats(bool on) { s_->displayStats = on; }
bool Director::isDisplayStats() const { return s_->displayStats; }

void Director::setView(View* view) { s_->view = view; }
View* Director::view() const { return s_->view; }

Size Director::winSize() const {
    if (!s_->view) return Size();
    Size design = s_->view->designSize();
    return (design.width > 0 && design.height > 0) ? design : s_->view->frameSize();
}

Vec2 Director::convertToGL(Vec2 viewPixels) const {
    return s_->view ? s_->view->viewToDesign(viewPixels) : viewPixels;
}

void Director::setRenderer(FrameSink* renderer) { s_->renderer = renderer; }
FrameSink* Director::renderer() const { return s_->renderer; }

double Director::engineTime() const { return s_->time; }
uint64_t Director::frameCount() const { return s_->frame; }

Scheduler& Director::scheduler() { return s_->scheduler; }
ActionRunner* Director::actionRunner() { return s_->actions.get(); }
void Director::setActionRunner(std::unique_ptr<ActionRunner> runner) { s_->actions = std::move(runner); }
InputDispatcher& Director::input() { return s_->input; }

// --- frame -------------------------------------------------------------------------

void Director::mainLoop(double dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    const double step = s_->paused ? 0.0 : dt;
    s_->frame += 1;
    s_->time += step;
    s_->inFrame = true;

    s_->input.deliver(s_->running.get(), isInTransition());
    runMainThreadTasks();
    if (!s_->paused) {
        if (s_->actions) s_->actions->update(step, s_->frame);
        s_->scheduler.update(step, s_->time, s_->frame);
    }
    applyPendingScene();
    drawFrame();

    s_->inFrame = false;
    drainReleasePool();
}

void Director::drawFrame() {
    if (!s_->renderer || !s_->running) return;
    s_->renderer->drawFrame(*s_->running);
}

void Director::postToMainThread(std::function<void()> task) {
    postLatestToMainThread(std::string(), std::move(task));
}

void Director::postLatestToMainThread(const std::string& key, std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard<std::mutex> lock(s_->taskMutex);
        auto& tasks = s_->tasks;
        if (tasks.size() >= kMaxQueuedTasks) {
            if (key.empty()) {
                ++s_->droppedTasks;
                return;
            }
            // Past the bound a report replaces the newest one of its kind still waiting:
            // the flood ends in its latest value, and the reports queued in order
            // before the bound was reached keep their places.
            auto newest = std::find_if(tasks.rbegin(), tasks.rend(),
                                       [&key](const State::Task& t) { return t.key == key; });
            if (newest != tasks.rend()) {
                tasks.erase(std::next(newest).base());
                ++s_->mergedTasks;
            }
        }
        tasks.push_back({key, std::move(task)});
    }
    s_->taskPosted.notify_all();
}

size_t Director::queuedTaskCount() const {
    std::lock_guard<std::mutex> lock(s_->taskMutex);
    return s_->tasks.size();
}

bool Director::waitForMainThreadTask(long timeoutMs) const {
    std::unique_lock<std::mutex> lock(s_->taskMutex);
    return s_->taskPosted.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                   [this] { return !s_->tasks.empty(); });
}

// A task may post more: those wait for a later frame, like the ones beyond this
// frame's share.
void Director::runMainThreadTasks() {
    std::vector<std::function<void()>> batch;
    size_t dropped = 0, merged = 0;
    {
        std::lock_guard<std::mutex> lock(s_->taskMutex);
        const size_t n = std::min(s_->tasks.size(), kTasksPerFrame);
        for (size_t i = 0; i < n; ++i) batch.push_back(std::move(s_->tasks[i].work));
        s_->tasks.erase(s_->tasks.begin(), s_->tasks.begin() + static_cast<long>(n));
        std::swap(dropped, s_->droppedTasks);
        if (s_->mergedTasks > 0 && !s_->mergingLogged) {
            merged = s_->mergedTasks;
            s_->mergingLogged = true;
        }
        // The flood is over once its queue has drained: a later one is logged again.
        if (s_->tasks.empty()) s_->mergedTasks = 0, s_->mergingLogged = false;
    }
    if (dropped)
        log("Director: %zu tasks from other threads dropped (more than %zu were waiting)",
            dropped, kMaxQueuedTasks);
    if (merged)
        log("Director: more than %zu tasks from other threads waiting; repeated reports of one "
            "kind "
            "now keep only the latest until the queue drains",
            kMaxQueuedTasks);
    for (auto& task : batch) task();
}

void Director::releaseLater(Ref<RefCounted> object) {
    if (object) s_->releasePool.push_back(std::move(object));
}

bool Director::isInFrame() const { return s_->inFrame; }

void Director::drainReleasePool() {
    while (!s_->releasePool.empty()) {
        std::vector<Ref<RefCounted>> pool;
        pool.swap(s_->releasePool);
        pool.clear();  // destructors may release more; the loop takes those too
    }
}

void Director::reset() {
    s_->input.clear();
    {
        std::deque<State::Task> dropped;
        {
            std::lock_guard<std::mutex> lock(s_->taskMutex);
            dropped.swap(s_->tasks);
            s_->droppedTasks = 0;
            s_->mergedTasks = 0;
            s_->mergingLogged = false;
        }
    }
    Ref<Scene> running = std::move(s_->running);
    Ref<Scene> pending = std::move(s_->pending);
    Ref<Scene> waiting = std::move(s_->waiting);
    s_->running = s_->pending = s_->waiting = nullptr;
    s_->pendingFromTransition = false;
    s_->hook = nullptr;
    if (running && running->isRunning()) running->onExit();
    if (pending && pending->isRunning()) pending->onExit();
    running = pending = waiting = nullptr;

    s_->scheduler.clear();
    if (s_->actions) s_->actions->clear();
    drainReleasePool();

    s_->paused = false;
    s_->interval = kDefaultInterval;
    s_->displayStats = false;
    s_->view = nullptr;
    s_->renderer = nullptr;
    s_->time = 0;
    s_->frame = 0;
    s_->inFrame = false;
    installTraceClock();
}

}  // namespace engine
