// Scheduler.cpp — see Scheduler.h for the rules; notes here are on the mechanics.
//
// Timers live in one vector in arming order plus an index per target. The update
// collects the due timers first and fires them afterwards, so callbacks may arm,
// cancel, remove nodes or switch scenes without disturbing the walk. Arming inside
// the update appends to the vector; those timers are past the walk's end.
#include "engine/core/Scheduler.h"

#include "engine/platform/Log.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

struct Scheduler::Timer {
    Node* target = nullptr;
    std::string key;
    Kind kind = Kind::Once;
    Callback cb;
    double period = 0;        // delay or interval
    double accumulated = 0;   // on-stage engine time since arming
    double sinceCall = 0;     // on-stage engine time since the previous call
    uint64_t calls = 0;       // repeating: intervals already served
    uint64_t armedFrame = 0;
    uint64_t seq = 0;
    bool linked = true;       // still pending under its key
    double due = 0;           // scratch: engine time of the deadline this frame
};

Scheduler::Scheduler() = default;

Scheduler::~Scheduler() { clear(); }

void Scheduler::scheduleOnce(Node* target, Callback cb, double delay, const std::string& key,
                             uint64_t frame) {
    ENGINE_REQUIRE(delay >= 0, "a timer with a negative delay");
    arm(target, Kind::Once, std::move(cb), std::max(0.0, delay), key, frame);
}

void Scheduler::schedule(Node* target, Callback cb, double interval, const std::string& key,
                         uint64_t frame) {
    ENGINE_REQUIRE(interval >= 0, "a repeating timer with a negative interval");
    arm(target, Kind::Repeat, std::move(cb), std::max(0.0, interval), key, frame);
}

void Scheduler::scheduleUpdate(Node* target, Callback cb, const std::string& key,
                               uint64_t frame) {
    arm(target, Kind::PerFrame, std::move(cb), 0.0, key, frame);
}

void Scheduler::arm(Node* target, Kind kind, Callback cb, double period, const std::string& key,
                    uint64_t frame) {
    auto& keys = byTarget_[target];
    if (keys.count(key)) return;  // the first deadline stands
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->kind = kind;
    timer->cb = std::move(cb);
    timer->period = period;
    timer->armedFrame = frame;
    timer->seq = nextSeq_++;
    keys.emplace(key, timer);
    order_.push_back(std::move(timer));
}

void Scheduler::unlink(Timer& timer) {
    if (!timer.linked) return;
    timer.linked = false;
    auto found = byTarget_.find(timer.target);
    if (found == byTarget_.end()) return;
    found->second.erase(timer.key);
    if (found->second.empty()) byTarget_.erase(found);
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    auto it = found->second.find(key);
    if (it == found->second.end()) return;
    TimerPtr keep = it->second;  // released after the indexes are consistent again
    unlink(*keep);
    if (!updating_) compact();
}

void Scheduler::unscheduleAll(const Node* target) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    std::vector<TimerPtr> dropped;
    for (auto& [key, timer] : found->second) {
        timer->linked = false;
        dropped.push_back(timer);
    }
    byTarget_.erase(found);
    if (!updating_) compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    auto found = byTarget_.find(target);
    return found != byTarget_.end() && found->second.count(key) > 0;
}

void Scheduler::update(double dt, double now, uint64_t frame) {
    updating_ = true;
    std::vector<TimerPtr> dueTimers;
    const size_t walked = order_.size();
    for (size_t i = 0; i < walked; ++i) {
        Timer& t = *order_[i];
        if (!t.linked || t.armedFrame >= frame) continue;
        if (t.target && !t.target->isRunning()) continue;
        t.accumulated += dt;
        t.sinceCall += dt;
        double reachedAt = 0;  // accumulated time at which the timer falls due
        switch (t.kind) {
            case Kind::Once: reachedAt = t.period; break;
            case Kind::Repeat: reachedAt = double(t.calls + 1) * t.period; break;
            case Kind::PerFrame: reachedAt = t.accumulated; break;
        }
        if (t.accumulated + kEpsilon < reachedAt) continue;
        t.due = now - (t.accumulated - reachedAt);
        dueTimers.push_back(order_[i]);
    }
    std::stable_sort(dueTimers.begin(), dueTimers.end(), [](const TimerPtr& l, const TimerPtr& r) {
        return std::llround(l->due / kEpsilon) < std::llround(r->due / kEpsilon);
    });
    for (const TimerPtr& t : dueTimers) {
        if (!t->linked) continue;                              // cancelled by an earlier call
        if (t->target && !t->target->isRunning()) continue;    // left the stage meanwhile
        fire(*t, dt);
    }
    updating_ = false;
    compact();
}

void Scheduler::fire(Timer& t, double frameDt) {
    Callback cb = t.cb;  // the timer may be cancelled (and released) by its own call
    float dt = float(t.kind == Kind::PerFrame ? frameDt : t.sinceCall);
    t.sinceCall = 0;
    switch (t.kind) {
        case Kind::Once: unlink(t); break;
        case Kind::Repeat:
            if (t.period <= 0) {
                t.calls += 1;
            } else {
                // One call however many intervals the frame covered, and the next
                // deadline stays on the n × interval grid.
                t.calls = std::max<uint64_t>(
                    t.calls + 1, uint64_t(std::floor((t.accumulated + kEpsilon) / t.period)));
            }
            break;
        case Kind::PerFrame: break;
    }
    if (cb) cb(dt);
}

void Scheduler::compact() {
    std::vector<TimerPtr> released;
    auto live = std::stable_partition(order_.begin(), order_.end(),
                                      [](const TimerPtr& t) { return t->linked; });
    released.assign(std::make_move_iterator(live), std::make_move_iterator(order_.end()));
    order_.erase(live, order_.end());
    // `released` dies here, after the containers are consistent: a callback's
    // captures may own nodes whose destructors cancel more timers.
}

void Scheduler::clear() {
    auto order = std::move(order_);
    auto byTarget = std::move(byTarget_);
    order_.clear();
    byTarget_.clear();
    for (auto& t : order) t->linked = false;
}

size_t Scheduler::timerCount() const {
    size_t n = 0;
    for (const auto& t : order_) n += t->linked ? 1 : 0;
    return n;
}

}  // namespace engine
