// RepeatAction.h — runs a cycle a fixed number of times (up to 2^32 - 1).
#pragma once

#include <cstdint>

#include "engine/actions/CycleRunner.h"

namespace engine {

class RepeatAction final : public FiniteTimeAction {
public:
    RepeatAction(const ActionRef& cycle, uint32_t times);
    void startWithTarget(Node* target) override;
    void step(double dt) override;
    void update(float t) override;
    void stop() override;
    // Cycles still to complete.
    uint32_t cyclesLeft() const { return cyclesLeft_; }

private:
    CycleRunner runner_;
    uint32_t times_;
    uint32_t cyclesLeft_;
};

}  // namespace engine
