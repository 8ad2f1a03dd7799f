// Log.cpp — printf-style engine log: one line to stderr (unless silenced) and one
// `log` event in the trace. Lines longer than the buffer are cut, never dropped.
#include "engine/platform/Log.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/platform/Trace.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace engine {

namespace {
std::atomic<bool> toStderr{true};
constexpr int kLineLimit = 2048;

void writeLine(const char* text) {
#ifdef __ANDROID__
    // An app's standard error goes nowhere; logcat is where its developers look.
    if (toStderr.load()) __android_log_write(ANDROID_LOG_INFO, "Pellowin", text);
#else
    if (toStderr.load()) std::fprintf(stderr, "%s\n", text);
#endif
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

void reportFailedCheck(const char* message) {
    log("Assert failed: %s", message ? message : "(no message)");
}

bool programmerErrorsStop() {
#ifdef PELLOWIN_STOP_ON_PROGRAMMER_ERROR
    return true;
#else
    return false;
#endif
}

bool programmerError(const char* condition, const char* message, const char* file, int line) {
    const char* slash = file ? std::strrchr(file, '/') : nullptr;
    const char* name = slash ? slash + 1 : (file ? file : "?");
    log("Programmer error: %s (%s) at %s:%d", message ? message : "(no message)",
        condition ? condition : "?", name, line);
    if (programmerErrorsStop()) {
        // Silenced logs (tests) still say why the run stopped.
        if (!toStderr.load())
            std::fprintf(stderr, "Programmer error: %s (%s) at %s:%d\n",
                         message ? message : "(no message)", condition ? condition : "?", name, line);
        std::abort();
    }
    return false;
}

void setLogToStderr(bool on) { toStderr.store(on); }

}  // namespace engine
