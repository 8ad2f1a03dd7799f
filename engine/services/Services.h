// Module services (engine/services; in the README's module table).
// The registry that holds the installed audio, store, HTTP and host backends.
// May use: audio, net, store, core and base.
//
// Services.h — the one place the platform chooses each service's backend.
//
// The frontend (desktop window, headless runner, Java host, test harness) installs
// the backends before launch; the game reaches them through these accessors.
#pragma once

#include <memory>

#include "engine/audio/Audio.h"
#include "engine/net/Http.h"
#include "engine/platform/HostBridge.h"
#include "engine/store/Settings.h"

namespace engine {

struct Services {
    static Services& instance();
    std::unique_ptr<Audio> audio;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<Http> http;
    std::unique_ptr<HostBridge> host;
    void reset();   // drops every backend (shuts the HTTP client down first)
    // Installs the settings backend. What was written before any backend was
    // installed (a host writing before it gave the store's directory) moves into it.
    void installSettings(std::unique_ptr<Settings> store);
};

Audio& audio();
Settings& settings();
Http& http();
HostBridge& host();

}  // namespace engine
