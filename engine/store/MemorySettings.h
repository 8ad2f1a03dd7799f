// MemorySettings.h — a settings store that lives only as long as the process.
//
// For tests, and the fallback when no database can be opened. Same type rules and
// trace events as every backend (TypedSettings); flush keeps nothing anywhere.
#pragma once

#include <map>
#include <string>

#include "engine/store/TypedSettings.h"

namespace engine {

class MemorySettings : public TypedSettings {
public:
    MemorySettings() = default;
    explicit MemorySettings(std::map<std::string, StoredValue> initial);

    size_t size() const { return values_.size(); }
    const std::map<std::string, StoredValue>& values() const { return values_; }

protected:
    std::optional<StoredValue> load(const std::string& key) override;
    std::optional<StoredValue> loadWithin(const std::string& key, size_t maxTextBytes,
                                          size_t& textSize) override;
    void save(const std::string& key, const StoredValue& value) override;
    void commit() override {}

private:
    std::map<std::string, StoredValue> values_;
};

}  // namespace engine
