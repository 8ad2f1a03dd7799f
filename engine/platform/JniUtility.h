// JniUtility.h — the engine's one door into the Java VM.
//
// Load step. The library's JNI_OnLoad calls setJavaVM(vm) on the loading thread
// (through bindEngine() in engine/bindings/JniEngineNatives.h, which then registers
// the engine's own natives). That records the VM and caches the application class
// loader (the loader of com.lumora.engine.EngineRenderer, as a global reference).
// Caching the loader at load matters: on a thread the VM did not start, FindClass
// only sees the system classes, so class lookups fall back to loader.loadClass().
//
// Threads. env() gives the calling thread's JNIEnv, attaching it on first use; a
// thread attached here is detached when it ends. One JNIEnv per thread.
//
// Calls. callStatic* look up a static method by class path ("com/lumora/x/Y"),
// name and JNI signature, call it through the JNI call that fits its return type
// (void or object; a mismatch would abort under -Xcheck:jni, so the signature is
// checked first) and delete every local reference they made: the class, the string
// argument, the returned object. A class, a method or a signature that does not fit
// gives one log line and the call is skipped; an exception thrown by the Java method
// is cleared and logged. They answer whether the method was found and called.
// Without a VM they do nothing and answer false.
#pragma once

#include <jni.h>

#include <string>

namespace engine::jni {

// --- load step ----------------------------------------------------------------------
void setJavaVM(JavaVM* vm);
// Forgets the VM and the cached loader (library unload).
void clearJavaVM();
JavaVM* javaVM();

// --- threads ------------------------------------------------------------------------
// The calling thread's JNIEnv (attached when needed); null without a VM.
JNIEnv* env();

// --- lookups ------------------------------------------------------------------------
// A local reference to the class at `classPath`, or null (exception cleared, one log
// line).
jclass findClass(JNIEnv* env, const std::string& classPath);
// When an exception is pending: clears it, logs "JNI: <context>: <exception>" and
// answers true.
bool clearAndLogException(JNIEnv* env, const std::string& context);

// --- calls --------------------------------------------------------------------------
bool callStaticVoid(const std::string& classPath, const std::string& method,
                    const std::string& signature);
bool callStaticVoidString(const std::string& classPath, const std::string& method,
                          const std::string& signature, const std::string& arg);
bool callStaticObject(const std::string& classPath, const std::string& method,
                      const std::string& signature);

}  // namespace engine::jni
