// CompositeActions.cpp — see CompositeActions.h.
#include "engine/actions/CompositeActions.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace engine {

// ---- CompositeAction
void CompositeAction::step(double dt) {
    // Negative time becomes zero, so elapsed_ never runs backwards.
    const double slice = std::max(0.0, dt);
    if (done_ || stopped_) {
        overflow_ = slice;
        return;
    }
    Ref<Action> keepAlive(this);  // a call-back child may stop and drop us
    // The whole slice is counted, including any part later handed on as overflow, so a finished
    // composite can show more elapsed time than its duration.
    elapsed_ += slice;
    const std::optional<double> leftover = advanceChildren(slice);
    if (stopped_) return;
    done_ = leftover.has_value();
    overflow_ = leftover.value_or(0.0);
}

void CompositeAction::update(float t) { driveForwardTo(*this, t); }

// ---- CycleRunner
void CycleRunner::start(Node* target) {
    target_ = target;
    overflow_ = 0;
    cycle_->startWithTarget(target);
    // The first cycle has just been started, so advance() must not start it again.
    needsRestart_ = false;
}

uint32_t CycleRunner::advance(double dt, uint32_t maxCycles, const Action& owner) {
    uint32_t completed = 0;
    double remaining = std::max(0.0, dt);
    overflow_ = 0;
    while (completed < maxCycles) {
        // The restart waits until another cycle is really due, so one beyond maxCycles is never
        // started.
        if (needsRestart_) {
            cycle_->startWithTarget(target_);
            needsRestart_ = false;
        }
        double before = remaining;
        cycle_->step(remaining);
        // A cycle during which the owner was stopped is not counted, even if it finished.
        if (owner.isStopped() || !cycle_->isDone()) return completed;
        ++completed;
        needsRestart_ = true;
        remaining = cycle_->overflow();
        overflow_ = remaining;
        // With a 0.5 s timed cycle and dt = 1.2, remaining goes 1.2, 0.7, 0.2; the third cycle
        // takes the 0.2 and runs on.
        if (!(remaining < before)) break;  // consumed nothing: one cycle this frame
    }
    return completed;
}

void CycleRunner::stop() {
    // Between cycles the child has already finished and its successor has not begun, so there is
    // nothing to stop.
    if (!needsRestart_ && !cycle_->isDone()) cycle_->stop();
}

// ---- SequenceAction
double SequenceAction::totalDuration(const std::vector<ActionRef>& steps) {
    double total = 0;
    for (const auto& s : steps) total += s->duration();
    return total;
}

// The base is initialised before steps_, so the durations are summed before the vector is moved
// from.
SequenceAction::SequenceAction(std::vector<ActionRef> steps)
    : CompositeAction(totalDuration(steps)), steps_(std::move(steps)) {}

void SequenceAction::beginStep(std::size_t index) {
    // An index equal to steps_.size() marks the sequence as finished; an empty sequence is there
    // from the start.
    current_ = index;
    if (current_ < steps_.size()) steps_[current_]->startWithTarget(target_);
}

void SequenceAction::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    beginStep(0);
}

std::optional<double> SequenceAction::advanceChildren(double slice) {
    double remaining = slice;
    while (current_ < steps_.size()) {
        FiniteTimeAction& running = *steps_[current_];
        running.step(remaining);
        // Testing stopped_ before beginStep() keeps a call-back's stop from being followed by the
        // start of the next step.
        if (stopped_ || !running.isDone()) return std::nullopt;
        // Given timed steps of 0.3 s and 0.5 s, a slice of 0.4 leaves 0.1, which the second step
        // receives in this same call.
        remaining = running.overflow();
        beginStep(current_ + 1);
    }
    return remaining;
}

void SequenceAction::stop() {
    CompositeAction::stop();
    if (current_ < steps_.size()) steps_[current_]->stop();
}

// ---- SpawnAction
double SpawnAction::longestDuration(const std::vector<ActionRef>& parts) {
    double longest = 0;
    for (const auto& p : parts) longest = std::max(longest, p->duration());
    return longest;
}

SpawnAction::SpawnAction(std::vector<ActionRef> parts)
    : CompositeAction(longestDuration(parts)), parts_(std::move(parts)) {}

void SpawnAction::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    for (auto& p : parts_) p->startWithTarget(target);
}

std::optional<double> SpawnAction::advanceChildren(double slice) {
    bool allDone = true;
    // The smallest overflow belongs to the part that finished last: parts of 0.2 s and 0.5 s given
    // 0.6 leave 0.4 and 0.1, so 0.1 is handed on. Without parts the whole slice is.
    double leftover = slice;
    for (auto& p : parts_) {
        // A part finished in an earlier call is skipped, so its old overflow cannot lower this
        // call's leftover.
        if (p->isDone()) continue;
        p->step(slice);
        if (stopped_) return std::nullopt;
        if (p->isDone())
            leftover = std::min(leftover, p->overflow());
        else
            allDone = false;
    }
    if (!allDone) return std::nullopt;
    return leftover;
}

void SpawnAction::stop() {
    CompositeAction::stop();
    for (auto& p : parts_)
        if (!p->isDone()) p->stop();
}

// ---- RepeatAction: counts down instead of up, so no count can overflow.
RepeatAction::RepeatAction(const ActionRef& cycle, uint32_t times)
    : CompositeAction(cycle->duration() * static_cast<double>(times)),
      runner_(cycle),
      times_(times),
      cyclesLeft_(times) {}

void RepeatAction::startWithTarget(Node* target) {
    CompositeAction::startWithTarget(target);
    cyclesLeft_ = times_;
    runner_.start(target);
}

std::optional<double> RepeatAction::advanceChildren(double slice) {
    if (cyclesLeft_ == 0) return slice;  // repeated zero times: done at once
    // advance() completes at most cyclesLeft_ cycles, so the unsigned subtraction cannot wrap
    // below zero.
    cyclesLeft_ -= runner_.advance(slice, cyclesLeft_, *this);
    if (stopped_ || cyclesLeft_ > 0) return std::nullopt;
    return runner_.overflow();
}

void RepeatAction::stop() {
    CompositeAction::stop();
    runner_.stop();
}

// ---- RepeatForeverAction
void RepeatForeverAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    runner_.start(target);
}

void RepeatForeverAction::step(double dt) {
    if (stopped_) return;
    Ref<Action> keepAlive(this);  // a call-back may stop and drop us
    // The limit applies per call and the count is dropped; a call normally ends when a cycle is
    // still running or consumed no time.
    runner_.advance(dt, std::numeric_limits<uint32_t>::max(), *this);
}

void RepeatForeverAction::stop() {
    Action::stop();
    runner_.stop();
}

}  // namespace engine
