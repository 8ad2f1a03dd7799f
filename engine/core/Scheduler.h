// Scheduler.h — timers keyed per target by name, fired in frame step 3.
//
// Kinds: one-shot (once, `delay` after arming), repeating (every `interval`, the
// first one interval after arming) and per-frame (every frame, with the frame's dt).
// Each timer accumulates its own time, and only in frames where its target is on
// stage (Node::isRunning) — so an off-stage timer is frozen, not late; a null
// target is always on stage. The director does not call update() while paused.
//
// Rules:
// - Arming a key that is pending on the target keeps the first timer as it is.
// - A timer armed in frame k first accumulates time in frame k+1.
// - A deadline d is reached when the accumulated time is within 1e-6 s of d.
// - Repeating timers never drift: the n-th call falls in the frame where the
//   accumulated time reaches n × interval; a frame long enough to cover several
//   intervals fires once and skips the ones it covered.
// - A one-shot stops being pending as its call begins, so it may re-arm itself.
// - Due timers fire by deadline across all targets, ties (to the microsecond) in
//   the order they were first armed.
// Cancelled timers are unlinked at once and their callbacks released after the
// update, so cancelling from inside a callback (even one's own) is safe.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    using Callback = std::function<void(float dt)>;
    static constexpr double kEpsilon = 1e-6;

    Scheduler();
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // `frame` is the frame the arming happens in (the director's frame count).
    void scheduleOnce(Node* target, Callback cb, double delay, const std::string& key,
                      uint64_t frame);
    void schedule(Node* target, Callback cb, double interval, const std::string& key,
                  uint64_t frame);
    void scheduleUpdate(Node* target, Callback cb, const std::string& key, uint64_t frame);
    void unschedule(const Node* target, const std::string& key);
    void unscheduleAll(const Node* target);
    bool isScheduled(const Node* target, const std::string& key) const;

    // Frame step 3: advances every on-stage timer by dt and fires the due ones.
    // `now` is the engine time after this frame's advance.
    void update(double dt, double now, uint64_t frame);

    // Drops every timer.
    void clear();
    size_t timerCount() const;

private:
    enum class Kind { Once, Repeat, PerFrame };
    struct Timer;
    using TimerPtr = std::shared_ptr<Timer>;

    void arm(Node* target, Kind kind, Callback cb, double period, const std::string& key,
             uint64_t frame);
    void unlink(Timer& timer);
    void fire(Timer& timer, double frameDt);
    void compact();

    std::vector<TimerPtr> order_;  // arming order
    std::unordered_map<const Node*, std::unordered_map<std::string, TimerPtr>> byTarget_;
    uint64_t nextSeq_ = 0;
    bool updating_ = false;
};

}  // namespace engine
