// SkeletonJsonValues.cpp — defaults, type checks and range checks.
#include "engine/skeleton/SkeletonJsonValues.h"

#include <cmath>

namespace engine::skeleton_json {

namespace {
// Larger than any sane skeleton length, small enough that products stay finite.
constexpr double kMaxMagnitude = 1e9;

// Turns fields of a parsed JSON tree into floats, ints, strings, bools and colours, or throws with
// the place where the value stood. The keyed readers go through member(), which settles absent and
// null keys, and then check the type of what it points at. Integers pass through number() and so
// get its range check as well; colours pass through text(). checkNesting() works on raw text
// instead, and has to run before that text is parsed.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

void fail(const std::string& what, const std::string& where) {
    // Not derived from std::exception, so a catch clause has to name SkeletonReadError itself.
    throw SkeletonReadError{what, where};
}

const Json& requireObject(const Json& value, const std::string& where) {
    if (!value.is_object()) fail("expected an object", where);
    return value;
}

const Json& requireArray(const Json& value, const std::string& where) {
    if (!value.is_array()) fail("expected an array", where);
    return value;
}

const Json* member(const Json& object, const char* key, const std::string& where) {
    requireObject(object, where);
    const auto it = object.find(key);
    // The pointer returned below leads into `object` and is valid only while that tree lives
    // unchanged.
    if (it == object.end() || it->is_null()) return nullptr;
    return &*it;
}

float number(const Json& value, const std::string& where) {
    if (!value.is_number()) fail("expected a number", where);
    const double v = value.get<double>();
    // Tested as a double, before narrowing: a value such as 1e300 does not fit a float.
    if (!std::isfinite(v) || std::fabs(v) > kMaxMagnitude) fail("number out of range", where);
    return float(v);
}

float number(const Json& object, const char* key, float fallback, const std::string& where) {
    const Json* v = member(object, key, where);
    // The key extends the place, so "bones[2]" and "x" report as "bones[2].x".
    return v ? number(*v, where + "." + key) : fallback;
}

int integer(const Json& value, int low, int high, const std::string& where) {
    const float v = number(value, where);
    // 3.0 passes as 3, while 3.5 is refused rather than rounded.
    if (v != std::floor(v)) fail("expected a whole number", where);
    if (v < float(low) || v > float(high))
        fail("index " + std::to_string(long(v)) + " out of range " + std::to_string(low) + ".." +
                 std::to_string(high),
             where);
    return int(v);
}

int integer(const Json& object, const char* key, int fallback, int low, int high,
            const std::string& where) {
    const Json* v = member(object, key, where);
    return v ? integer(*v, low, high, where + "." + key) : fallback;
}

std::string text(const Json& object, const char* key, const std::string& fallback,
                 const std::string& where) {
    const Json* v = member(object, key, where);
    if (!v) return fallback;
    if (!v->is_string()) fail(std::string("expected a string for '") + key + "'", where);
    return v->get<std::string>();
}

bool flag(const Json& object, const char* key, bool fallback, const std::string& where) {
    const Json* v = member(object, key, where);
    if (!v) return fallback;
    // Strict: 0, 1 and the string "true" all fail here.
    if (!v->is_boolean()) fail(std::string("expected true or false for '") + key + "'", where);
    return v->get<bool>();
}

SkeletonColor color(const Json& object, const char* key, SkeletonColor fallback,
                    const std::string& where) {
    const std::string hex = text(object, key, "", where);
    if (hex.empty()) return fallback;
    if (hex.size() != 6 && hex.size() != 8) fail("colour '" + hex + "' is not RRGGBB[AA]", where);
    // Alpha starts at 1 because six digits fill just the first three channels: "ff8000" gives 1,
    // 128/255, 0 and 1.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        const int hi = hexDigit(hex[i * 2]), lo = hexDigit(hex[i * 2 + 1]);
        if (hi < 0 || lo < 0) fail("colour '" + hex + "' is not hexadecimal", where);
        channels[i] = float(hi * 16 + lo) / 255.0f;
    }
    return {channels[0], channels[1], channels[2], channels[3]};
}

void checkNesting(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        // Brackets inside a string don't nest, and an escaped quote doesn't end the string.
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '{' || c == '[') {
            if (++depth > maxDepth) fail("nesting deeper than " + std::to_string(maxDepth), "document");
        } else if (c == '}' || c == ']') --depth;
    }
}

}  // namespace engine::skeleton_json
