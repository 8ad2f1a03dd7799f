// Module host (host; in the README's module table).
// The library's entry points, the application object and the launch; host/jni makes
// libpellowin.so of them.
// May use: game and what it uses (host/jni also uses the bindings and the GLES
// backend).
//
// HostEntry.h — the library's entry points as the frontends reach them.
//
// Every frontend — the Java natives, the desktop window, the headless runner and the
// test harness — drives the game through these, so all of them exercise the same
// launch path.
#pragma once

namespace pellowin {

// Fills the engine's AppHooks with the library's surface-created, pause and resume
// entry points. Call once before the first surface is reported.
void installHostEntryPoints();

// The host's view-scale callback: a text holding a decimal integer. Safe from any
// thread: the work is posted to the main thread and runs between frames; of several
// reports before a frame, only the latest is applied. A report made before the launch
// has run its first scene only logs its two lines.
void hostViewScale(const char* text);

// The host's share-done callback. Safe from any thread, like hostViewScale; each
// one is delivered (within the main-thread queue's bound).
void hostShareDone();

// Returns the process to its just-loaded state (globals at their initial values, no
// application object, no view attached) so a test can boot the game again.
void resetHostForRelaunch();

}  // namespace pellowin
