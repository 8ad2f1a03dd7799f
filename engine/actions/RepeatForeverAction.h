// RepeatForeverAction.h — runs a cycle without end; never done.
#pragma once

#include "engine/actions/CycleRunner.h"

namespace engine {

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
