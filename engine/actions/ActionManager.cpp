// ActionManager.cpp — see ActionManager.h. Entries live in one vector in start
// order plus an index per target, so counting and stopping a node's actions does
// not walk every action of the scene.
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/platform/Log.h"

namespace engine {

// One started action, shared by the start-order list and the per-target index. Once linked is
// false the entry is out of the index and only waits for compact(). The target is a plain pointer,
// so a node's actions must be removed before the node dies.
struct ActionManager::Entry {
    Node* target = nullptr;
    Ref<Action> action;
    uint64_t startFrame = 0;
    bool linked = true;
};

void installActionManager() {
    Director& director = Director::instance();
    if (!director.actionRunner()) director.setActionRunner(std::make_unique<ActionManager>());
}

ActionManager::ActionManager() = default;

ActionManager::~ActionManager() { clear(); }

Action* ActionManager::add(Node* target, const Ref<Action>& action, uint64_t frame) {
    if (!action || !target) {
        log("Actions: runAction without an action or a target; ignored");
        return nullptr;
    }
    auto& mine = byTarget_[target];
    for (const auto& e : mine) {
        if (e->action == action) {
            log("Actions: the same action object runs twice on one node; ignored");
            // The running action is returned as it is, without a restart.
            return action.get();
        }
    }
    auto entry = std::make_shared<Entry>();
    entry->target = target;
    entry->action = action;
    // update() skips the entry until the frame number is larger: started in frame 10, it first
    // advances in frame 11.
    entry->startFrame = frame;
    mine.push_back(entry);
    order_.push_back(entry);
    // Started last, when both lists already hold the entry, so code run by the start can count or
    // remove it.
    action->startWithTarget(target);
    return action.get();
}

// Takes the entry out of the index but leaves its slot in order_, so positions stay valid for an
// update() in progress.
void ActionManager::unlink(Entry& entry) {
    if (!entry.linked) return;
    entry.linked = false;
    auto found = byTarget_.find(entry.target);
    if (found == byTarget_.end()) return;
    auto& mine = found->second;
    std::vector<EntryPtr> keep;  // released after the index is consistent
    for (auto it = mine.begin(); it != mine.end(); ++it) {
        if (it->get() == &entry) {
            keep.push_back(*it);
            mine.erase(it);
            break;
        }
    }
    // Empty lists are dropped, so a node missing from the index has no running actions.
    if (mine.empty()) byTarget_.erase(found);
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    auto found = byTarget_.find(action->target());
    if (found == byTarget_.end()) return;
    for (const auto& e : found->second) {
        if (e->action.get() == action) {
            // A copy, because unlink() erases the element that e refers to. For the same reason
            // the loop must end right after.
            EntryPtr keep = e;
            unlink(*keep);
            keep->action->stop();
            break;
        }
    }
    // During an update the clean-up waits, since compacting would shift entries under the index of
    // the running loop.
    if (!updating_) compact();
}

void ActionManager::removeByTag(const Node* target, int tag) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    for (const auto& e : found->second) {
        if (e->action->tag() == tag) {
            EntryPtr keep = e;
            unlink(*keep);
            keep->action->stop();
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllFromTarget(const Node* target) {
    auto found = byTarget_.find(target);
    if (found == byTarget_.end()) return;
    // The list leaves the index before any stop() runs, so a call back into the manager finds this
    // node without actions and cannot disturb the loops below.
    std::vector<EntryPtr> dropped = std::move(found->second);
    byTarget_.erase(found);
    // Stopped early: a composite stopped inside its own step goes no further.
    for (auto& e : dropped) e->linked = false;
    for (auto& e : dropped) e->action->stop();
    if (!updating_) compact();
}

int ActionManager::runningCount(const Node* target) const {
    auto found = byTarget_.find(target);
    return found == byTarget_.end() ? 0 : int(found->second.size());
}

void ActionManager::update(double dt, uint64_t frame) {
    updating_ = true;
    // Entries added while actions step lie beyond this count and are not visited in this pass.
    const size_t walked = order_.size();
    for (size_t i = 0; i < walked; ++i) {
        EntryPtr e = order_[i];  // the vector may grow while the action steps
        // The linked test must come first, as the target of an unlinked entry may no longer exist.
        // A node off stage gets no time, so its action resumes where it stood.
        if (!e->linked || e->startFrame >= frame || !e->target->isRunning()) continue;
        // Keeps the action alive through its own step, even if a call-back removes it.
        Ref<Action> action = e->action;
        action->step(dt);
        // If the step itself removed the action, it was already unlinked and stopped, so it is not
        // stopped again.
        if (e->linked && action->isDone()) {
            unlink(*e);
            action->stop();
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    // The partition is stable because the start order decides which action wins a shared property.
    auto live = std::stable_partition(order_.begin(), order_.end(),
                                      [](const EntryPtr& e) { return e->linked; });
    // Dropped entries move here and are released on return, after order_ is whole again, in case
    // destroying an action calls back into the manager.
    std::vector<EntryPtr> released(std::make_move_iterator(live),
                                   std::make_move_iterator(order_.end()));
    order_.erase(live, order_.end());
}

void ActionManager::clear() {
    // Both lists are emptied before any action is released. The actions are dropped without a call
    // to stop().
    auto order = std::move(order_);
    auto byTarget = std::move(byTarget_);
    order_.clear();
    byTarget_.clear();
    for (auto& e : order) e->linked = false;
}

size_t ActionManager::size() const {
    size_t n = 0;
    // Entries unlinked during an update are still in the list, so only linked ones count.
    for (const auto& e : order_) n += e->linked ? 1 : 0;
    return n;
}

}  // namespace engine
