// StoredValue.h — one settings value together with the type it was written as.
//
// The store never converts between types: a value read back as another type is
// "absent" and the caller's default wins. The type names are the ones the trace and
// the database file use ("bool", "int", "float", "string").
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace engine {

enum class StoredType { Bool, Int, Float, String };

struct StoredValue {
    StoredType type = StoredType::Int;
    int64_t integer = 0;     // Bool (0 or 1) and Int
    double real = 0.0;       // Float, kept as the exact double of the float written
    std::string text;        // String

    static StoredValue ofBool(bool v) { return {StoredType::Bool, v ? 1 : 0, 0.0, {}}; }
    static StoredValue ofInt(int v) { return {StoredType::Int, v, 0.0, {}}; }
    static StoredValue ofFloat(float v) { return {StoredType::Float, 0, v, {}}; }
    static StoredValue ofString(std::string v) { return {StoredType::String, 0, 0.0, std::move(v)}; }
};

// "bool", "int", "float", "string".
const char* storedTypeName(StoredType type);
// The inverse of storedTypeName; empty for any other text.
std::optional<StoredType> storedTypeFromName(const std::string& name);

}  // namespace engine
