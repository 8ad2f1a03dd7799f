// TypedSettings.cpp — typed access and `store` tracing over a raw backend.
#include "engine/store/TypedSettings.h"

#include <climits>

#include "engine/platform/FloatText.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace engine {
namespace {

// A float as the shortest decimal that reads back as the same float, so the trace
// says 0.1 rather than the double 0.10000000149011612.
double shortestDouble(double stored) { return shortestDecimal(static_cast<float>(stored)); }

// The type picks which member is meaningful; a float is shortened first so the trace shows the
// decimal that was set.
TraceFields traceValue(const StoredValue& v) {
    switch (v.type) {
        case StoredType::Bool: return v.integer != 0;
        case StoredType::Int: return v.integer;
        case StoredType::Float: return shortestDouble(v.real);
        case StoredType::String: return v.text;
    }
    return nullptr;
}

}  // namespace

// A type mismatch looks the same as a missing key: after setInt(k, 1), getBool(k, false) returns
// false. The lock ends here, and the getters work on the returned copy.
std::optional<StoredValue> TypedSettings::loadAs(const std::string& key, StoredType type) {
    std::lock_guard<std::mutex> lock(mutex_);
    std::optional<StoredValue> v = load(key);
    if (v && v->type != type) return std::nullopt;
    return v;
}

// Saving and tracing share one lock, so the trace lists writes in the order they were saved. The
// mutex is not recursive: an override of save, load or commit that called a public method here
// would deadlock.
void TypedSettings::store(const std::string& key, const StoredValue& value) {
    std::lock_guard<std::mutex> lock(mutex_);
    save(key, value);
    Trace::instance().emit("store", {{"op", "set"},
                                     {"key", key},
                                     {"type", storedTypeName(value.type)},
                                     {"value", traceValue(value)}});
}

bool TypedSettings::getBool(const std::string& key, bool def) {
    auto v = loadAs(key, StoredType::Bool);
    return v ? v->integer != 0 : def;
}

int TypedSettings::getInt(const std::string& key, int def) {
    auto v = loadAs(key, StoredType::Int);
    if (!v) return def;
    // setInt cannot exceed this range, but the stored integer has 64 bits and another writer of
    // the file can.
    if (v->integer >= INT_MIN && v->integer <= INT_MAX) return static_cast<int>(v->integer);
    // Wrapping would turn 4294968296 into 1000: a bound that looks sane and is not.
    int clamped = v->integer < 0 ? INT_MIN : INT_MAX;
    log("Settings: '%s' holds %lld, outside the int range; read as %d", key.c_str(),
        static_cast<long long>(v->integer), clamped);
    return clamped;
}

float TypedSettings::getFloat(const std::string& key, float def) {
    auto v = loadAs(key, StoredType::Float);
    return v ? static_cast<float>(v->real) : def;
}

std::string TypedSettings::getString(const std::string& key, const std::string& def) {
    auto v = loadAs(key, StoredType::String);
    return v ? v->text : def;
}

// Skips loadAs because it needs the length as well. With maxBytes 10, a 25-byte text gives present
// true, size 25, fits false and no text; a value of another type reads as not present.
BoundedText TypedSettings::getStringWithin(const std::string& key, size_t maxBytes) {
    std::lock_guard<std::mutex> lock(mutex_);
    size_t size = 0;
    std::optional<StoredValue> v = loadWithin(key, maxBytes, size);
    BoundedText out;
    if (!v || v->type != StoredType::String) return out;
    out.present = true;
    out.size = size;
    out.fits = size <= maxBytes;
    if (out.fits) out.text = std::move(v->text);
    return out;
}

// Fallback for backends without a bounded read: it loads the whole text, then drops it if too
// long. Called with mutex_ already held, so it must not lock.
std::optional<StoredValue> TypedSettings::loadWithin(const std::string& key, size_t maxTextBytes,
                                                     size_t& textSize) {
    std::optional<StoredValue> v = load(key);
    textSize = v ? v->text.size() : 0;
    if (v && textSize > maxTextBytes) v->text.clear();
    return v;
}

void TypedSettings::setBool(const std::string& key, bool value) { store(key, StoredValue::ofBool(value)); }
void TypedSettings::setInt(const std::string& key, int value) { store(key, StoredValue::ofInt(value)); }
void TypedSettings::setFloat(const std::string& key, float value) { store(key, StoredValue::ofFloat(value)); }
void TypedSettings::setString(const std::string& key, const std::string& value) {
    store(key, StoredValue::ofString(value));
}

// Inside a batch the commit is only noted, yet the trace line is still written, so it records
// flush requests, not commits.
void TypedSettings::flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (batchDepth_ > 0)
        flushedInBatch_ = true;
    else
        commit();
    Trace::instance().emit("store", {{"op", "flush"}});
}

// The depth belongs to the store, not to a thread: an open batch also defers flushes made by other
// threads.
void TypedSettings::beginBatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    ++batchDepth_;
}

// Only the outermost end commits, and only if a flush was asked for: begin, begin, flush, flush,
// end, end commits once, at the last end. An unmatched end leaves the depth at 0.
void TypedSettings::endBatch() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (batchDepth_ > 0) --batchDepth_;
    if (batchDepth_ > 0 || !flushedInBatch_) return;
    flushedInBatch_ = false;
    commit();
}

}  // namespace engine
