// Notifications.h — a process-wide notification centre: observers by name.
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
