// CallFuncAction.h — calls a function at once, as a step of a composite.
#pragma once

#include <functional>

#include "engine/actions/InstantAction.h"

namespace engine {

class CallFuncAction final : public InstantAction {
public:
    explicit CallFuncAction(std::function<void()> fn) : fn_(std::move(fn)) {}

protected:
    void perform() override;

private:
    std::function<void()> fn_;
};

}  // namespace engine
