// Module store (engine/store; in the README's module table).
// The typed key-value settings store shared with the host, in SQLite or in memory.
// May use: base only; SQLite.
//
// Settings.h — the typed key-value settings store shared with the host.
//
// Reads return the caller's default when the key is absent, or when the value was
// written with another type. An integer stored beyond the int range (the host or an
// older build may have written one) reads as the nearest int, never wrapped. Every
// set and flush is a `store` trace event.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

// What getStringWithin found under a key: the text when it fits the bound, else
// only its size, so a huge value is never copied.
struct BoundedText {
    bool present = false;   // a text is stored under the key
    bool fits = false;      // and it is at most the bound long: `text` holds it
    size_t size = 0;        // its length in bytes
    std::string text;
};

class Settings {
public:
    virtual ~Settings() = default;
    virtual bool getBool(const std::string& key, bool def = false) = 0;
    virtual int getInt(const std::string& key, int def = 0) = 0;
    virtual float getFloat(const std::string& key, float def = 0.0f) = 0;
    virtual std::string getString(const std::string& key, const std::string& def = "") = 0;
    // The text under `key` only when it is at most `maxBytes` long.
    virtual BoundedText getStringWithin(const std::string& key, size_t maxBytes) = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // Commits every write since the last flush.
    virtual void flush() = 0;
    // Between beginBatch() and the matching endBatch(), flushes are traced as ever but
    // commit nothing; endBatch() commits everything at once. For a walk of many writes,
    // each flushed, that must not cost a transaction apiece. Batches nest; a flush
    // from another thread meanwhile commits with the batch, at its end.
    virtual void beginBatch() {}
    virtual void endBatch() {}
};

// One batch for the life of a scope.
class SettingsBatch {
public:
    explicit SettingsBatch(Settings& store) : store_(store) { store_.beginBatch(); }
    ~SettingsBatch() { store_.endBatch(); }
    SettingsBatch(const SettingsBatch&) = delete;
    SettingsBatch& operator=(const SettingsBatch&) = delete;

private:
    Settings& store_;
};

}  // namespace engine
