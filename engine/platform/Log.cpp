// Log.cpp — printf-style engine log: one line to stderr (unless silenced) and one
// `log` event in the trace. Lines longer than the buffer are cut, never dropped.
#include "engine/platform/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include "engine/platform/Trace.h"

namespace engine {

namespace {
std::atomic<bool> toStderr{true};
constexpr int kLineLimit = 2048;

void writeLine(const char* text) {
    if (toStderr.load()) std::fprintf(stderr, "%s\n", text);
    TraceFields fields = TraceFields::object();
    fields["text"] = text;
    Trace::instance().emit("log", std::move(fields));
}
}  // namespace

void log(const char* format, ...) {
    char line[kLineLimit];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    writeLine(line);
}

void assertFailed(const char* message) {
    log("Assert failed: %s", message ? message : "(no message)");
}

void setLogToStderr(bool on) { toStderr.store(on); }

}  // namespace engine
