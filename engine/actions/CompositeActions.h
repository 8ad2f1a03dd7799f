// CompositeActions.h — actions made of actions: sequence, spawn, repeat n times and
// forever, the clock they share and the drive that lets an easing move them forward.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/actions/Actions.h"

namespace engine {

// ---- CompositeAction: the clock shared by Sequence, Spawn and Repeat.
//
// A composite's own time is the sum of what it handed its children, never a fraction
// it computes: step() clamps dt, keeps the composite alive through call-back children
// that stop and drop it, and turns the children's answer into done / overflow. An
// easing drives a composite forward through update(t) (see ForwardDrive below).
//
// A finished or stopped composite hands the whole of dt on and touches no child.
// A composite stopped from inside a child's step stays exactly as it was left.
class CompositeAction : public FiniteTimeAction {
public:
    void step(double dt) final;
    void update(float t) final;

protected:
    using FiniteTimeAction::FiniteTimeAction;

    // Shares `slice` seconds (>= 0) among the children. Returns the time left over
    // once every child is finished; nothing while one still runs, or when a child's
    // call-back stopped this composite.
    virtual std::optional<double> advanceChildren(double slice) = 0;
};

// ---- ForwardDrive: lets an easing drive a composite through update(t).
//
// A composite cannot be set to an arbitrary fraction (its steps have effects and
// start values), so the eased fraction is turned into engine time and the composite
// is stepped forward to it. Fractions that go back (overshooting curves) hold it
// still until time moves on again; t = 1 always finishes it.
inline void driveForwardTo(FiniteTimeAction& composite, float t) {
    if (composite.isDone()) return;
    double wanted = static_cast<double>(std::min(t, 1.0f)) * composite.duration();
    double ahead = wanted - composite.elapsed();
    if (t >= 1.0f)
        composite.step(std::max(ahead, 0.0) + kActionTimeTolerance * 0.5);
    else if (ahead > 0)
        composite.step(ahead);
}

// ---- CycleRunner: runs one child action cycle after cycle, restarting it in place.
//
// Shared by Repeat and RepeatForever. A finished cycle hands its leftover time to the
// next one in the same call, so a period never drifts. A cycle that consumed no time
// (zero duration, or started with no time left) ends the call: the next one runs in
// the next step(), so a zero-length cycle runs once per frame instead of spinning.
// Nothing is allocated per cycle.
class CycleRunner {
public:
    explicit CycleRunner(ActionRef cycle) : cycle_(std::move(cycle)) {}

    // Begins the first cycle on `target`.
    void start(Node* target);
    // Advances by dt, completing at most `maxCycles` cycles; returns how many
    // completed. Stops early when `owner` gets stopped by a call-back.
    uint32_t advance(double dt, uint32_t maxCycles, const Action& owner);
    // Leftover time after the last cycle completed in advance().
    double overflow() const { return overflow_; }
    void stop();
    const ActionRef& cycle() const { return cycle_; }

private:
    ActionRef cycle_;
    Node* target_ = nullptr;
    bool needsRestart_ = false;
    double overflow_ = 0;
};

// ---- SequenceAction: runs its steps one after another.
//
// A step begins (startWithTarget) in the same step() call that finished the one
// before, and gets that call's leftover time, so instant steps cost no frame and a
// cycle of instant steps and one timed step keeps its exact period.
class SequenceAction final : public CompositeAction {
public:
    explicit SequenceAction(std::vector<ActionRef> steps);
    void startWithTarget(Node* target) override;
    void stop() override;

private:
    std::optional<double> advanceChildren(double slice) override;
    static double totalDuration(const std::vector<ActionRef>& steps);
    void beginStep(std::size_t index);

    std::vector<ActionRef> steps_;
    std::size_t current_ = 0;
};

// ---- SpawnAction: runs its parts together; done when the longest one is.
//
// Parts begin together when the spawn begins. A finished part is left alone while
// the others run on; the leftover time handed on is that of the last part to finish.
class SpawnAction final : public CompositeAction {
public:
    explicit SpawnAction(std::vector<ActionRef> parts);
    void startWithTarget(Node* target) override;
    void stop() override;

private:
    std::optional<double> advanceChildren(double slice) override;
    static double longestDuration(const std::vector<ActionRef>& parts);

    std::vector<ActionRef> parts_;
};

// ---- RepeatAction: runs a cycle a fixed number of times (up to 2^32 - 1).
class RepeatAction final : public CompositeAction {
public:
    RepeatAction(const ActionRef& cycle, uint32_t times);
    void startWithTarget(Node* target) override;
    void stop() override;
    // Cycles still to complete.
    uint32_t cyclesLeft() const { return cyclesLeft_; }

private:
    std::optional<double> advanceChildren(double slice) override;

    CycleRunner runner_;
    uint32_t times_;
    uint32_t cyclesLeft_;
};

// ---- RepeatForeverAction: runs a cycle without end; never done.
class RepeatForeverAction final : public Action {
public:
    explicit RepeatForeverAction(const ActionRef& cycle) : runner_(cycle) {}
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    bool isDone() const override { return false; }
    void stop() override;

private:
    CycleRunner runner_;
};

}  // namespace engine
