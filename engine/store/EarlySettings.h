// EarlySettings.h — the store that answers before the real one is installed.
//
// A Java host may write its settings (EngineSettings.setString, flush) before it
// has said where the store's file lives. Those writes must not vanish: this store
// keeps them in memory and answers reads from them until handOverTo() writes every
// one into the real store, flushes it and, from then on, forwards every call there,
// so a host thread that reached this object around the hand-over still lands in the
// real store. release() makes it an empty in-memory store again (the real store is
// about to go). Thread-safe like every store.
#pragma once

#include <memory>
#include <mutex>

#include "engine/store/MemorySettings.h"

namespace engine {

class EarlySettings : public Settings {
public:
    // Moves what was written here into `store`, which must outlive the hand-over
    // until release() is called. Answers how many values moved.
    size_t handOverTo(Settings& store);
    void release();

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

private:
    Settings& current() { return target_ ? *target_ : *memory_; }

    std::mutex mutex_;
    std::unique_ptr<MemorySettings> memory_ = std::make_unique<MemorySettings>();
    Settings* target_ = nullptr;
};

}  // namespace engine
