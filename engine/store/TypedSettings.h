// TypedSettings.h — the part every settings backend shares: type rules and tracing.
//
// A backend only loads, saves and commits raw StoredValues; this base turns them into
// the typed Settings calls, so every backend applies the same rule (a value read as
// another type than it was written gives the default) and writes the same `store`
// trace events: {"op":"set","key":K,"type":T,"value":V} per write and {"op":"flush"}
// per flush.
//
// Thread-safe: the host reaches the same store from its own threads (the Java side's
// EngineSettings natives) while the game writes from the main thread, so every call
// holds the store's lock for its whole read, write or commit.
#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "engine/store/Settings.h"
#include "engine/store/StoredValue.h"

namespace engine {

class TypedSettings : public Settings {
public:
    bool getBool(const std::string& key, bool def = false) override;
    int getInt(const std::string& key, int def = 0) override;
    float getFloat(const std::string& key, float def = 0.0f) override;
    std::string getString(const std::string& key, const std::string& def = "") override;
    BoundedText getStringWithin(const std::string& key, size_t maxBytes) override;
    void setBool(const std::string& key, bool value) override;
    void setInt(const std::string& key, int value) override;
    void setFloat(const std::string& key, float value) override;
    void setString(const std::string& key, const std::string& value) override;
    void flush() override;
    void beginBatch() override;
    void endBatch() override;

protected:
    // The value under `key` as written, or nothing when absent.
    virtual std::optional<StoredValue> load(const std::string& key) = 0;
    // Like load, but a text longer than `maxTextBytes` comes back without its text;
    // `textSize` says how long it is. The default loads the whole value.
    virtual std::optional<StoredValue> loadWithin(const std::string& key, size_t maxTextBytes,
                                                  size_t& textSize);
    virtual void save(const std::string& key, const StoredValue& value) = 0;
    // Makes every save since the last commit durable.
    virtual void commit() = 0;

private:
    std::optional<StoredValue> loadAs(const std::string& key, StoredType type);
    void store(const std::string& key, const StoredValue& value);

    std::mutex mutex_;
    int batchDepth_ = 0;
    bool flushedInBatch_ = false;
};

}  // namespace engine
