// Module base (engine/platform; in the README's module table).
// The bottom of the engine's stack: log and the two tiers of errors, trace, clock,
// random, paths and asset reading, app hooks, the host bridge and the JNI utility.
// Every other module may use it.
// May use: nothing of the project; the C++ library, nlohmann/json, jni.h and libzip.
//
// Log.h — the engine log, and the two tiers of errors.
//
// Two tiers of errors:
//  - Bad data from outside — a missing or broken file, an asset pack without a
//    picture, a failed request, a corrupt store, a host without a method — is one
//    clear log() line and a safe result; the run goes on. ENGINE_REPORT_UNLESS writes
//    the engine's "Assert failed: …" line for such cases (a skeleton whose atlas
//    cannot be read) and never stops anything: despite the line's wording it is a
//    report about outside data, not an assertion about the code.
//  - A programmer's mistake — a node added that already has a parent, an action or
//    a timer given a negative duration, an action run on a node of a scene that has
//    left the stage, a second Application — is ENGINE_REQUIRE(condition, message).
//    Debug and sanitizer builds stop at the spot: "Programmer error: <message>
//    (<condition>) at <file>:<line>" on stderr, then abort. Other builds log that
//    line and the caller goes on as safely as it can (usually: the call is ignored).
//    ENGINE_REQUIRE answers whether the condition held, so a caller can bail out:
//        if (!ENGINE_REQUIRE(child->parent() == nullptr, "addChild: ...")) return;
#pragma once

namespace engine {

// Writes one line (no trailing newline needed) to stderr and as a `log` event.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Reports outside data that failed a check: logs "Assert failed: <message>" (the
// engine's wording, which hosts' logs are searched for); never aborts.
void reportFailedCheck(const char* message);

// Reports a programmer error (see ENGINE_REQUIRE); answers false when it returns.
bool programmerError(const char* condition, const char* message, const char* file, int line);
// Whether this build stops at a programmer error (Debug and sanitizer builds).
bool programmerErrorsStop();

// Silences stderr (the trace still gets every line); for tests and soak runs.
void setLogToStderr(bool on);

}  // namespace engine

#define ENGINE_REPORT_UNLESS(cond, message)                \
    do {                                                   \
        if (!(cond)) ::engine::reportFailedCheck(message); \
    } while (0)

#define ENGINE_REQUIRE(cond, message) \
    (static_cast<bool>(cond) || ::engine::programmerError(#cond, message, __FILE__, __LINE__))

// ENGINE_VALIDATE(cond, message): an invariant the code relies on whose check costs
// time (bones in parent-first order, a batch's state, the GL state cache against the
// context). Checked in Debug and sanitizer builds, where it stops like ENGINE_REQUIRE;
// compiled out of the others, so `cond` must have no side effects.
// ENGINE_VALIDATE_ON says whether they are checked, for a check that needs code of
// its own (a walk, a query of GL) around the macro.
#if defined(PELLOWIN_VALIDATE) && PELLOWIN_VALIDATE
#define ENGINE_VALIDATE_ON 1
#define ENGINE_VALIDATE(cond, message) ((void)ENGINE_REQUIRE(cond, message))
#else
#define ENGINE_VALIDATE_ON 0
#define ENGINE_VALIDATE(cond, message) ((void)0)
#endif
