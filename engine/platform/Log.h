// Log.h — the engine log: printf-style lines to stderr and to the event trace.
//
// Two tiers of errors: a programmer's mistake is ENGINE_ASSERT (logged and traced,
// never aborts); bad data from outside is one clear log() line and a safe result.
#pragma once

namespace engine {

// Writes one line (no trailing newline needed) to stderr and as a `log` event.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reports a failed engine assertion: logs "Assert failed: <message>"; never aborts.
void assertFailed(const char* message);

// Silences stderr (the trace still gets every line); for tests and soak runs.
void setLogToStderr(bool on);

}  // namespace engine

#define ENGINE_ASSERT(cond, message)                 \
    do {                                             \
        if (!(cond)) ::engine::assertFailed(message); \
    } while (0)
