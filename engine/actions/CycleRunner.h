// CycleRunner.h — runs one child action cycle after cycle, restarting it in place.
//
// Shared by Repeat and RepeatForever. A finished cycle hands its leftover time to the
// next one in the same call, so a period never drifts. A cycle that consumed no time
// (zero duration, or started with no time left) ends the call: the next one runs in
// the next step(), so a zero-length cycle runs once per frame instead of spinning.
// Nothing is allocated per cycle.
#pragma once

#include <cstdint>

#include "engine/actions/Actions.h"

namespace engine {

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

}  // namespace engine
