// Module bindings (engine/bindings; in the README's module table).
// The natives of the engine's Java side (EngineRenderer, EngineSettings): they drive
// the director like a frontend does, so they sit at the top of the engine.
// May use: services, core (with input) and base; jni.h.
//
// JniEngineNatives.h — the engine's Java natives, registered at load.
//
// com.lumora.engine.EngineRenderer and com.lumora.engine.EngineSettings declare
// static natives implemented in EngineNatives.cpp. They are bound with
// RegisterNatives from a table (so they work from a static engine library linked
// into any shared object) and are also exported under their JNI names.
//
// Threads. The thread that reports the surface (nativeInit) and draws (nativeRender)
// is the main thread. nativeRender from any other thread is refused (one log line per
// such thread), as is a second call while a frame runs; a surface report waits for a
// running frame to end. Input natives only queue (InputDispatcher is thread-safe).
// nativeOnPause, nativeOnResume, nativeSetPaths and nativeSetAssetArchive run at once
// on the main thread, and are posted to it (Director::postToMainThread, run at the
// next frame) when a host calls them from another one; before the first surface
// report there is no main thread yet and they run at once. A posted pause runs only
// when frames run again, so a host queues it to its GL thread before that thread
// stops (EngineView does); a pause from another thread says so in the log.
// EngineSettings calls reach the store on the
// caller's thread, as the host shares the store with the game.
//
// Assets. nativeSetPaths names an asset folder; nativeSetAssetArchive(archive, prefix)
// reads the assets from a zip archive instead (an app's package, "assets/"), entry by
// entry as the game asks. Whichever of the two came last says where assets come from;
// an archive that cannot be read leaves them where they were (one log line).
//
// Settings before the first surface. nativeSetPaths opens the store (SqliteSettings
// in the writable directory) unless a backend is installed already; what the host
// wrote before that is kept in memory and moves into it (Services::installSettings).
//
// Frames. nativeRender advances the director by the engine Clock: real time (0 on
// the first frame and after resume, clamped to 0.1 s), or exactly the step given to
// nativeSetFixedStep; a step of 0 returns to real time, a non-finite one, one below
// 0.0001 s (it would freeze engine time) or above one second is logged and also
// means real time.
//
// Surfaces. A surface larger than 16384 pixels a side (as the desktop program's
// limit) is refused with a log line: nothing is reported to the game.
//
// Bad input. Null touch arrays drop the event (one log line); arrays of different
// lengths are cut to the shortest. A null settings key reads as the default and
// writes nothing; so does a key holding a lone surrogate (it would collide with
// another key once converted). A null default or value reads as empty text.
// nativeSetPaths with a null directory and nativeSetAssetArchive with a null
// argument change nothing. Each case writes one log line.
#pragma once

#include <jni.h>

#include "engine/bindings/HostPaths.h"

namespace engine::jni {

// The load step of a library carrying the engine: setJavaVM(vm), then the engine's
// natives on the loading thread.
void bindEngine(JavaVM* vm);

// Binds the natives of the classes that the VM can see; a missing class gives one
// log line and answers false.
bool registerEngineNatives(JNIEnv* env);

// Forgets the main thread and the fixed step (tests, re-launch).
void resetEngineNatives();

}  // namespace engine::jni
