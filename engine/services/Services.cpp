// Services.cpp — the accessors of the installed backends.
//
// A service nobody installed answers with a do-nothing backend (logged once per
// service), so a missing frontend step degrades to silence instead of a crash.
#include "engine/services/Services.h"

#include "engine/platform/Log.h"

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

class NullSettings : public Settings {
public:
    bool getBool(const std::string&, bool def) override { return def; }
    int getInt(const std::string&, int def) override { return def; }
    float getFloat(const std::string&, float def) override { return def; }
    std::string getString(const std::string&, const std::string& def) override { return def; }
    void setBool(const std::string&, bool) override {}
    void setInt(const std::string&, int) override {}
    void setFloat(const std::string&, float) override {}
    void setString(const std::string&, const std::string&) override {}
    void flush() override {}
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
    settings.reset();
    host.reset();
}

Audio& audio() { return installedOr<Audio, NullAudio>(Services::instance().audio, "audio"); }
Settings& settings() {
    return installedOr<Settings, NullSettings>(Services::instance().settings, "settings");
}
Http& http() { return installedOr<Http, NullHttp>(Services::instance().http, "http"); }
HostBridge& host() { return installedOr<HostBridge, NullHost>(Services::instance().host, "host"); }

}  // namespace engine
