// Notifications.cpp — observers by name. Posting calls a copy of the observer list,
// so an observer may add or remove observers (itself included) while it runs.
// Each post is a `notification` trace event: the engine's own bookkeeping, which has
// no place in the log the host reads.
#include "engine/core/Notifications.h"

#include <map>
#include <utility>
#include <vector>

#include "engine/platform/Trace.h"

namespace engine {

namespace {
struct Entry {
    int id;
    std::string name;
    Notifications::Observer fn;
};
struct NotificationsState {
    int nextId = 1;
    std::vector<Entry> entries;
};
NotificationsState& state() {
    static NotificationsState s;
    return s;
}
}  // namespace

Notifications& Notifications::instance() {
    static Notifications n;
    return n;
}

int Notifications::addObserver(const std::string& name, Observer fn) {
    NotificationsState& s = state();
    int id = s.nextId++;
    s.entries.push_back({id, name, std::move(fn)});
    return id;
}

void Notifications::removeObserver(int id) {
    auto& entries = state().entries;
    std::erase_if(entries, [id](const Entry& e) { return e.id == id; });
}

void Notifications::post(const std::string& name, void* object) {
    TraceFields fields = TraceFields::object();
    fields["name"] = name;
    Trace::instance().emit("notification", std::move(fields));
    std::vector<Entry> snapshot = state().entries;
    for (const Entry& e : snapshot) {
        if (e.name == name && e.fn) e.fn(object);
    }
}

void Notifications::clear() {
    auto dropped = std::move(state().entries);
    state().entries.clear();
}

}  // namespace engine
