// WebSettings.h — the settings store of the page: the SQLite store in a folder kept in
// the browser's IndexedDB (emscripten's IDBFS), copied there after every flush.
//
// The page mounts the folder and reads it back from IndexedDB before the game starts
// (web/page.js), so a reload finds every key a flush committed. A flush commits to
// the in-page file system at once, as on a phone, then asks the page to store the
// folder; the page counts what it was asked and what it has stored, and reports a
// flush stored only when the browser has confirmed it (pellowin.store in page.js).
// Flushes that come while a copy runs are covered by one more copy after it. When
// the browser refuses storage (private mode, quota, blocked), one log line says so
// and the game plays on with what it has in memory.
#pragma once

#include <memory>
#include <string>

#include "engine/store/Settings.h"

namespace pellowin::web {

class WebSettings : public engine::Settings {
public:
    explicit WebSettings(std::unique_ptr<engine::Settings> inner);

    bool getBool(const std::string& key, bool def) override;
    int getInt(const std::string& key, int def) override;
    float getFloat(const std::string& key, float def) override;
    std::string getString(const std::string& key, const std::string& def) override;
    engine::BoundedText getStringWithin(const std::string& key, size_t maxBytes) override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void flush() override;
    // A batch commits once, at its end: the folder is stored then.
    void beginBatch() override;
    void endBatch() override;

private:
    std::unique_ptr<engine::Settings> inner_;
    int batches_ = 0;
};

}  // namespace pellowin::web
