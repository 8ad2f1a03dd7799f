// SkeletonJsonValues.h — checked field access for the skeleton JSON readers.
//
// Internal to engine/skeleton. Every helper applies the field's default when the key
// is missing (exporters omit defaults) and throws SkeletonReadError naming the field
// and where it is when a value has the wrong type or is out of range, so the
// readers can stay straight-line code and report one clear error at the top.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/skeleton/SkeletonColor.h"

namespace engine::skeleton_json {

using Json = nlohmann::json;

struct SkeletonReadError {
    std::string what;
    std::string where;
};

[[noreturn]] void fail(const std::string& what, const std::string& where);

// Null when the key is absent or JSON null. `object` must be an object.
const Json* member(const Json& object, const char* key, const std::string& where);
float number(const Json& object, const char* key, float fallback, const std::string& where);
float number(const Json& value, const std::string& where);
int integer(const Json& value, int low, int high, const std::string& where);
int integer(const Json& object, const char* key, int fallback, int low, int high,
            const std::string& where);
std::string text(const Json& object, const char* key, const std::string& fallback,
                 const std::string& where);
bool flag(const Json& object, const char* key, bool fallback, const std::string& where);
// RRGGBBAA or RRGGBB (alpha 1); `fallback` when absent.
SkeletonColor color(const Json& object, const char* key, SkeletonColor fallback,
                    const std::string& where);
const Json& requireArray(const Json& value, const std::string& where);
const Json& requireObject(const Json& value, const std::string& where);

// Rejects text nested deeper than `maxDepth` before it reaches the JSON parser.
void checkNesting(const std::string& text, int maxDepth);

}  // namespace engine::skeleton_json
