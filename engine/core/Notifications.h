// Notifications.h — a process-wide notification centre: observers by name.
//
// For the few messages that cross screens without either knowing the other. Main
// thread only. Observers run synchronously inside post(), in the order they were
// added; each post is traced as a log line. An observer may add or remove observers
// while it runs: post() walks the list as it was when the post began. `object` is
// passed through untouched and not owned. Removing an unknown id does nothing.
#pragma once

#include <functional>
#include <string>

namespace engine {

class Notifications {
public:
    static Notifications& instance();
    using Observer = std::function<void(void* object)>;
    // Returns an id for removeObserver.
    int addObserver(const std::string& name, Observer fn);
    void removeObserver(int id);
    // Calls every observer of `name`; the post is traced as a log line.
    void post(const std::string& name, void* object = nullptr);
    void clear();
};

}  // namespace engine
