// MemorySettings.cpp — a std::map behind the typed settings calls.
#include "engine/store/MemorySettings.h"

namespace engine {

MemorySettings::MemorySettings(std::map<std::string, StoredValue> initial) : values_(std::move(initial)) {}

std::optional<StoredValue> MemorySettings::load(const std::string& key) {
    auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    return it->second;
}

void MemorySettings::save(const std::string& key, const StoredValue& value) { values_[key] = value; }

}  // namespace engine
