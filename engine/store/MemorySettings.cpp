// MemorySettings.cpp — a std::map behind the typed settings calls.
#include "engine/store/MemorySettings.h"

namespace engine {

// Keeps each value in a map by key: save overwrites, both loads return copies, and an absent key
// gives nullopt.
MemorySettings::MemorySettings(std::map<std::string, StoredValue> initial) : values_(std::move(initial)) {}

std::optional<StoredValue> MemorySettings::load(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

std::optional<StoredValue> MemorySettings::loadWithin(const std::string& key, size_t maxTextBytes,
                                                      size_t& textSize) {
    auto it = values_.find(key);
    // An absent key leaves textSize as the caller set it.
    if (it == values_.end()) return std::nullopt;
    textSize = it->second.text.size();
    if (textSize <= maxTextBytes) return it->second;
    // The type and numbers without the text: a 10-byte text under a limit of 4 reports size 10 and
    // copies none of it.
    return StoredValue{it->second.type, it->second.integer, it->second.real, {}};
}

void MemorySettings::save(const std::string& key, const StoredValue& value) { values_[key] = value; }

}  // namespace engine
