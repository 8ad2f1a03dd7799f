// ActionManager.h — the running actions of every node, advanced in frame step 2.
//
// Actions advance in the order they were started, so when two set the same
// property the later one wins. An action is started on its target at once (its
// target is set and it counts as running from then on) but first advances in the
// frame after it was started. It advances only while its target is on stage; the
// director does not call update() while paused. A finished action is stopped and
// dropped in the frame it completes, so the running count falls in that frame.
// Actions stopped from inside an update (a call-back stopping others, a node
// removed) are unlinked at once and released after the update.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/ActionRunner.h"
#include "engine/core/Ref.h"

namespace engine {

class Action;
class Node;

class ActionManager : public ActionRunner {
public:
    ActionManager();
    ~ActionManager() override;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    // Starts `action` on `target` during `frame`; returns the action (null for none).
    Action* add(Node* target, const Ref<Action>& action, uint64_t frame) override;
    void remove(Action* action) override;
    // Stops the first running action of `target` carrying `tag`.
    void removeByTag(const Node* target, int tag) override;
    void removeAllFromTarget(const Node* target) override;
    int runningCount(const Node* target) const override;

    // Frame step 2: advances every on-stage action by dt.
    void update(double dt, uint64_t frame) override;
    void clear() override;
    size_t size() const override;

private:
    struct Entry;
    using EntryPtr = std::shared_ptr<Entry>;

    void unlink(Entry& entry);
    void compact();

    std::vector<EntryPtr> order_;  // start order
    std::unordered_map<const Node*, std::vector<EntryPtr>> byTarget_;
    bool updating_ = false;
};

}  // namespace engine
