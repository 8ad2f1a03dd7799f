// ActionRunner.h — what nodes and the director ask of the running actions.
//
// The actions themselves and the manager that runs them live one module up
// (engine/actions); core only routes through this interface. The launch gives the
// director its runner (installActionManager() in engine/actions/Actions.h); before
// that there is nothing to stop, count or advance, and running an action is a
// programmer error.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/core/Ref.h"

namespace engine {

class Action;
class Node;

class ActionRunner {
public:
    virtual ~ActionRunner() = default;

    // Starts `action` on `target` during `frame`; returns the action (null for none).
    virtual Action* add(Node* target, const Ref<Action>& action, uint64_t frame) = 0;
    virtual void remove(Action* action) = 0;
    // Stops the first running action of `target` carrying `tag`.
    virtual void removeByTag(const Node* target, int tag) = 0;
    virtual void removeAllFromTarget(const Node* target) = 0;
    virtual int runningCount(const Node* target) const = 0;

    // Frame step 2: advances every on-stage action by dt.
    virtual void update(double dt, uint64_t frame) = 0;
    virtual void clear() = 0;
    virtual size_t size() const = 0;
};

}  // namespace engine
