// Trace.cpp — the event-trace writer.
//
// A line is written by hand up to the event kind, so "t" always carries exactly
// three decimals and the first three keys keep their order; the caller's fields
// follow in their own order. Emitting is guarded by a mutex: the log may be called
// from the HTTP worker. Invalid UTF-8 in a field is replaced rather than thrown on.
// After the first line that cannot be written (a full disk) nothing more is tried,
// and close() reports the loss.
#include "engine/platform/Trace.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <mutex>

namespace engine {

namespace {
struct TraceState {
    std::mutex mutex;
    std::ofstream file;
    std::string writeError;   // empty while every line reached the file
    bool capture = false;
    std::vector<TraceFields> captured;
    std::function<double()> seconds;
    std::function<uint64_t()> frame;
};

TraceState& state() {
    static TraceState* s = new TraceState();  // outlives every static that logs
    return *s;
}

double roundedMillis(double t) { return std::round(t * 1000.0) / 1000.0; }

std::string formatLine(double t, uint64_t frame, const char* ev, const TraceFields& fields) {
    char head[96];
    std::snprintf(head, sizeof head, "{\"t\":%.3f,\"frame\":%" PRIu64 ",\"ev\":", t, frame);
    std::string line = head;
    line += TraceFields(ev).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (fields.is_object()) {
        for (const auto& item : fields.items()) {
            line += ',';
            line += TraceFields(item.key()).dump();
            line += ':';
            line += item.value().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        }
    }
    line += '}';
    return line;
}
}  // namespace

Trace& Trace::instance() {
    static Trace trace;
    return trace;
}

bool Trace::open(const std::string& path) {
    TraceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    bool whole = s.writeError.empty();
    if (s.file.is_open()) {
        s.file.close();
        if (s.file.fail() && whole) {
            s.writeError = std::strerror(errno);
            whole = false;
        }
    }
    if (path.empty()) return whole;
    s.writeError.clear();
    s.file.clear();
    s.file.open(path, std::ios::out | std::ios::trunc);
    if (!s.file.is_open()) {
        std::fprintf(stderr, "Trace: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

bool Trace::close() { return open(""); }

std::string Trace::writeError() const {
    TraceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.writeError;
}

void Trace::setCapture(bool on) {
    TraceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.capture = on;
}

const std::vector<TraceFields>& Trace::captured() const { return state().captured; }

void Trace::clearCaptured() {
    TraceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.captured.clear();
}

void Trace::emit(const char* ev, TraceFields fields) {
    TraceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.file.is_open() && !s.capture) return;
    double t = s.seconds ? s.seconds() : 0.0;
    uint64_t frame = s.frame ? s.frame() : 0;
    if (!std::isfinite(t)) t = 0;
    if (s.file.is_open() && s.writeError.empty()) {
        s.file << formatLine(t, frame, ev ? ev : "", fields) << '\n';
        s.file.flush();
        if (s.file.fail()) s.writeError = std::strerror(errno);
    }
    if (s.capture) {
        TraceFields event = TraceFields::object();
        event["t"] = roundedMillis(t);
        event["frame"] = frame;
        event["ev"] = ev ? ev : "";
        if (fields.is_object()) {
            for (auto& item : fields.items()) event[item.key()] = item.value();
        }
        s.captured.push_back(std::move(event));
    }
}

void Trace::setClock(std::function<double()> seconds, std::function<uint64_t()> frame) {
    TraceState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.seconds = std::move(seconds);
    s.frame = std::move(frame);
}

}  // namespace engine
