// JniEngineNatives.h — the engine's Java natives, registered at load.
//
// com.lumora.engine.EngineRenderer and com.lumora.engine.EngineSettings declare
// static natives implemented in EngineNatives.cpp. They are bound with
// RegisterNatives from a table (so they work from a static engine library linked
// into any shared object) and are also exported under their JNI names.
//
// Threads. The thread that reports the surface (nativeInit) and draws (nativeRender)
// is the main thread. Input natives only queue (InputDispatcher is thread-safe).
// nativeOnPause, nativeOnResume and nativeSetPaths run at once on the main thread,
// and are posted to it (Director::postToMainThread, run at the next frame) when a
// host calls them from another one; before the first surface report there is no
// main thread yet and they run at once. EngineSettings calls reach the store on the
// caller's thread, as the host shares the store with the game.
#pragma once

#include <jni.h>

namespace engine::jni {

// Binds the natives of the classes that the VM can see; a missing class gives one
// log line and answers false.
bool registerEngineNatives(JNIEnv* env);

// Forgets the main thread and the fixed step (tests, re-launch).
void resetEngineNatives();

}  // namespace engine::jni
