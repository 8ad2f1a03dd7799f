// RepeatAction.h — runs a cycle a fixed number of times (up to 2^32 - 1).
#pragma once

#include <cstdint>

#include "engine/actions/CompositeAction.h"
#include "engine/actions/CycleRunner.h"

namespace engine {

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

}  // namespace engine
