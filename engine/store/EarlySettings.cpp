// EarlySettings.cpp — early writes kept, then handed over to the real store.
#include "engine/store/EarlySettings.h"

namespace engine {

// Puts one mutex in front of two possible stores: each call locks it and goes to whatever
// current() picks, which is memory until a target is set and the target afterwards. The hand-over
// holds the mutex for the whole copy, so no write can slip into memory after its values were read
// and vanish when memory is replaced.
size_t EarlySettings::handOverTo(Settings& store) {
    // The mutex is not recursive, so the store being filled must not call back into this object on
    // the same thread.
    std::lock_guard<std::mutex> lock(mutex_);
    const size_t moved = memory_->size();
    for (const auto& [key, value] : memory_->values()) {
        // The stored type picks the setter, so each value keeps its type in the real store.
        switch (value.type) {
            case StoredType::Bool: store.setBool(key, value.integer != 0); break;
            case StoredType::Int: store.setInt(key, static_cast<int>(value.integer)); break;
            case StoredType::Float: store.setFloat(key, static_cast<float>(value.real)); break;
            case StoredType::String: store.setString(key, value.text); break;
        }
    }
    // Flushed while memory still holds the values; with nothing moved, no flush is made.
    if (moved > 0) store.flush();
    memory_ = std::make_unique<MemorySettings>();
    // Not owned. Since memory is now empty, a second hand-over would move nothing that was already
    // forwarded to the first store.
    target_ = &store;
    return moved;
}

void EarlySettings::release() {
    // Waits for a call in progress, so once release() returns no call made through this object is
    // still using the old store.
    std::lock_guard<std::mutex> lock(mutex_);
    target_ = nullptr;
    memory_ = std::make_unique<MemorySettings>();
}

bool EarlySettings::getBool(const std::string& key, bool def) {
    std::lock_guard<std::mutex> lock(mutex_);
    return current().getBool(key, def);
}

int EarlySettings::getInt(const std::string& key, int def) {
    std::lock_guard<std::mutex> lock(mutex_);
    return current().getInt(key, def);
}

float EarlySettings::getFloat(const std::string& key, float def) {
    std::lock_guard<std::mutex> lock(mutex_);
    return current().getFloat(key, def);
}

std::string EarlySettings::getString(const std::string& key, const std::string& def) {
    std::lock_guard<std::mutex> lock(mutex_);
    return current().getString(key, def);
}

BoundedText EarlySettings::getStringWithin(const std::string& key, size_t maxBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    return current().getStringWithin(key, maxBytes);
}

void EarlySettings::setBool(const std::string& key, bool value) {
    std::lock_guard<std::mutex> lock(mutex_);
    current().setBool(key, value);
}

void EarlySettings::setInt(const std::string& key, int value) {
    std::lock_guard<std::mutex> lock(mutex_);
    current().setInt(key, value);
}

void EarlySettings::setFloat(const std::string& key, float value) {
    std::lock_guard<std::mutex> lock(mutex_);
    current().setFloat(key, value);
}

void EarlySettings::setString(const std::string& key, const std::string& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    current().setString(key, value);
}

void EarlySettings::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    current().flush();
}

// A batch that spans the hand-over ends in the real store, which commits what it got.
void EarlySettings::beginBatch() {
    // The lock covers this call, not the whole batch, so other threads can still write before
    // endBatch().
    std::lock_guard<std::mutex> lock(mutex_);
    current().beginBatch();
}

void EarlySettings::endBatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    current().endBatch();
}

}  // namespace engine
