// SequenceAction.h — runs its steps one after another.
//
// A step begins (startWithTarget) in the same step() call that finished the one
// before, and gets that call's leftover time, so instant steps cost no frame and a
// cycle of instant steps and one timed step keeps its exact period.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/actions/CompositeAction.h"

namespace engine {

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

}  // namespace engine
