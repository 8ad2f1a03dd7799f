// Services.cpp — the accessors of the installed backends.
//
// A service nobody installed answers with a do-nothing backend (logged once per
// service), so a missing frontend step degrades to silence instead of a crash.
// Settings are the exception: until a backend is installed they are kept in memory
// (EarlySettings) and move into the backend installed later, since a host may write
// them before it says where the store lives.
#include "engine/services/Services.h"

#include "engine/platform/Log.h"
#include "engine/store/EarlySettings.h"

namespace engine {

namespace {

class NullAudio : public Audio {
public:
    void playMusic(const std::string&, bool) override {}
    void setMusicVolume(float v) override { music_ = v; }
    float musicVolume() const override { return music_; }
    void playEffect(const std::string&, bool, float) override {}
    void setEffectsVolume(float v) override { effects_ = v; }
    float effectsVolume() const override { return effects_; }
    void stopAllEffects() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}

private:
    float music_ = 1.0f, effects_ = 1.0f;
};

class NullHttp : public Http {
public:
    void send(const Ref<HttpRequest>&) override {}
    void shutdown() override {}
};

class NullHost : public HostBridge {
public:
    void callStaticVoid(const std::string&, const std::string&, const std::string&) override {}
    void callStaticVoidString(const std::string&, const std::string&, const std::string&,
                              const std::string&) override {}
    void callStaticObject(const std::string&, const std::string&, const std::string&) override {}
};

// Before any settings backend exists, writes are kept for the one installed later.
EarlySettings& earlySettings() {
    static EarlySettings* early = new EarlySettings();   // reached by late statics too
    return *early;
}

template <class Interface, class Fallback>
Interface& installedOr(const std::unique_ptr<Interface>& installed, const char* what) {
    if (installed) return *installed;
    static Fallback fallback;
    static bool told = false;
    if (!told) {
        told = true;
        log("Services: no %s backend installed; using a silent one", what);
    }
    return fallback;
}

}  // namespace

Services& Services::instance() {
    static Services* services = new Services();  // backends may be used by late statics
    return *services;
}

void Services::reset() {
    if (http) http->shutdown();
    http.reset();
    audio.reset();
    earlySettings().release();
    settings.reset();
    host.reset();
}

void Services::installSettings(std::unique_ptr<Settings> store) {
    if (!store) {
        earlySettings().release();
        settings.reset();
        return;
    }
    // Handed over before the old backend (if any) goes, so nothing points at it.
    size_t moved = earlySettings().handOverTo(*store);
    settings = std::move(store);
    if (moved > 0) log("Settings: keys written before the store opened, now in it: %zu", moved);
}

Audio& audio() { return installedOr<Audio, NullAudio>(Services::instance().audio, "audio"); }
Settings& settings() {
    Services& services = Services::instance();
    if (services.settings) return *services.settings;
    static bool told = false;
    if (!told) {
        told = true;
        log("Services: no settings backend installed yet; keeping settings in memory until one is");
    }
    return earlySettings();
}
Http& http() { return installedOr<Http, NullHttp>(Services::instance().http, "http"); }
HostBridge& host() { return installedOr<HostBridge, NullHost>(Services::instance().host, "host"); }

}  // namespace engine
