// Module store (engine/store; in the README's module table).
// The typed key-value settings store shared with the host, in SQLite or in memory.
// May use: base only; SQLite.
//
// Settings.h — the typed key-value settings store shared with the host.
//
// Reads return the caller's default when the key is absent, or when the value was
// written with another type. Every set and flush is a `store` trace event.
#pragma once

#include <string>

namespace engine {

class Settings {
public:
    virtual ~Settings() = default;
    virtual bool getBool(const std::string& key, bool def = false) = 0;
    virtual int getInt(const std::string& key, int def = 0) = 0;
    virtual float getFloat(const std::string& key, float def = 0.0f) = 0;
    virtual std::string getString(const std::string& key, const std::string& def = "") = 0;
    virtual void setBool(const std::string& key, bool value) = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    virtual void setFloat(const std::string& key, float value) = 0;
    virtual void setString(const std::string& key, const std::string& value) = 0;
    // Commits every write since the last flush.
    virtual void flush() = 0;
};

}  // namespace engine
