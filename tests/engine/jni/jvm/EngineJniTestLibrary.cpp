// EngineJniTestLibrary.cpp — the shared library the JVM test loads (engine_jni_test).
//
// Stands in for the game's library: JNI_OnLoad records the VM through the engine's
// utility, installs the JNI host bridge and an in-memory store, captures the trace,
// and fills the app hooks with a trivial scene (one ProbeLayer) plus pause/resume of
// the director. com.lumora.enginetest.NativeProbe's natives let the Java side make
// host calls through the bridge and read back what the engine saw.
#include <jni.h>

#include <string>
#include <thread>

#include "engine/bindings/JniEngineNatives.h"
#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppHooks.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/JniHostBridge.h"
#include "engine/platform/JniString.h"
#include "engine/platform/JniUtility.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Trace.h"
#include "engine/services/Services.h"
#include "engine/store/MemorySettings.h"

namespace {

using engine::jni::toUtf8;

// Gives a Java test a native library with which to drive the engine and look inside it. Loading it
// binds the engine to the VM, fills the services, installs the app hooks and registers the native
// methods on the probe class. After that, Java calls go through the host bridge or read state from
// the director, the trace, the paths and the assets. Nearly all state lives in engine singletons;
// the surface counter is the library's own.
class ProbeLayer : public engine::Layer {
public:
    const char* className() const override { return "ProbeLayer"; }
};

// Counts surface reports, including those that arrive when a scene is already running.
int gSurfaceReports = 0;

void installProbeApp() {
    engine::AppHooks hooks;
    hooks.surfaceCreated = [](int, int) {
        ++gSurfaceReports;
        // A later surface report must not replace the running scene, so the scene is made once and
        // only the counter moves on.
        if (engine::Director::instance().runningScene()) return;
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        scene->addChild(engine::makeRef<ProbeLayer>());
        engine::Director::instance().runWithScene(scene);
    };
    hooks.pause = [] { engine::Director::instance().pause(); };
    hooks.resume = [] { engine::Director::instance().resume(); };
    engine::setAppHooks(std::move(hooks));
}

// The kind picks the call shape: 'v' for void, 'o' for object, 's' for one string argument.
// Another letter makes no call.
void callHost(JNIEnv* env, jstring cls, jstring method, jstring sig, jstring arg, char kind) {
    std::string c = toUtf8(env, cls), m = toUtf8(env, method), s = toUtf8(env, sig);
    if (kind == 'v') engine::host().callStaticVoid(c, m, s);
    if (kind == 'o') engine::host().callStaticObject(c, m, s);
    // The argument is converted only in this branch, because the void and object natives pass a
    // null jstring.
    if (kind == 's') engine::host().callStaticVoidString(c, m, s, toUtf8(env, arg));
}

void JNICALL callHostVoid(JNIEnv* env, jclass, jstring cls, jstring method, jstring sig) {
    callHost(env, cls, method, sig, nullptr, 'v');
}

void JNICALL callHostObject(JNIEnv* env, jclass, jstring cls, jstring method, jstring sig) {
    callHost(env, cls, method, sig, nullptr, 'o');
}

void JNICALL callHostString(JNIEnv* env, jclass, jstring cls, jstring method, jstring sig,
                            jstring arg) {
    callHost(env, cls, method, sig, arg, 's');
}

// A thread the VM never saw: the utility must attach it and find app classes through
// the cached loader.
void JNICALL callHostStringFromNativeThread(JNIEnv* env, jclass, jstring cls, jstring method,
                                            jstring sig, jstring arg) {
    // Conversion happens on the calling thread, before the worker starts: a JNIEnv and its local
    // references are valid only on the thread they belong to. The worker gets plain C++ strings.
    std::string c = toUtf8(env, cls), m = toUtf8(env, method), s = toUtf8(env, sig),
                a = toUtf8(env, arg);
    // The lambda captures the strings by reference, which holds only because join() comes before
    // they go out of scope.
    std::thread worker([&] { engine::host().callStaticVoidString(c, m, s, a); });
    worker.join();
}

// Returns one dumped event per line, each ended by a newline, in the order captured. With nothing
// captured the result is an empty string.
jstring JNICALL trace(JNIEnv* env, jclass) {
    std::string lines;
    for (const auto& event : engine::Trace::instance().captured()) lines += event.dump() + "\n";
    return engine::jni::newJavaString(env, lines);
}

jstring JNICALL runningScene(JNIEnv* env, jclass) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    // With no scene running, Java receives an empty string and not null.
    return engine::jni::newJavaString(env, scene ? scene->traceName() : "");
}

jlong JNICALL frameCount(JNIEnv*, jclass) {
    return static_cast<jlong>(engine::Director::instance().frameCount());
}

jdouble JNICALL engineTime(JNIEnv*, jclass) { return engine::Director::instance().engineTime(); }

jboolean JNICALL isPaused(JNIEnv*, jclass) {
    return engine::Director::instance().isPaused() ? JNI_TRUE : JNI_FALSE;
}

jint JNICALL surfaceReports(JNIEnv*, jclass) { return gSurfaceReports; }

jstring JNICALL writableDir(JNIEnv* env, jclass) {
    return engine::jni::newJavaString(env, engine::Paths::instance().writableDir());
}

// The asset's text as the engine reads it (a folder or the archive), or null.
jstring JNICALL assetText(JNIEnv* env, jclass, jstring name) {
    std::string text;
    // A failed read returns null, so Java can tell it from an asset that exists but is empty.
    if (!engine::readAssetText(engine::jni::toUtf8(env, name), text).ok()) return nullptr;
    return engine::jni::newJavaString(env, text);
}

// The C++ function's name is also the Java method's name, so renaming one means renaming the
// other. The casts drop const because JNINativeMethod may declare its strings as plain char
// pointers.
#define PROBE(name, sig) JNINativeMethod{const_cast<char*>(#name), const_cast<char*>(sig), \
                                         reinterpret_cast<void*>(&name)}
#define STR "Ljava/lang/String;"

// A signature must match both the Java declaration and the C++ parameters after the JNIEnv and
// jclass. The VM checks only the Java side; a wrong C++ parameter list would go unnoticed until
// the call.
const JNINativeMethod kProbeNatives[] = {
    PROBE(callHostVoid, "(" STR STR STR ")V"),
    PROBE(callHostObject, "(" STR STR STR ")V"),
    PROBE(callHostString, "(" STR STR STR STR ")V"),
    PROBE(callHostStringFromNativeThread, "(" STR STR STR STR ")V"),
    PROBE(trace, "()" STR),
    PROBE(runningScene, "()" STR),
    PROBE(frameCount, "()J"),
    PROBE(engineTime, "()D"),
    PROBE(isPaused, "()Z"),
    PROBE(surfaceReports, "()I"),
    PROBE(writableDir, "()" STR),
    PROBE(assetText, "(" STR ")" STR),
};

bool registerProbe(JNIEnv* env) {
    jclass probe = engine::jni::findClass(env, "com/lumora/enginetest/NativeProbe");
    if (!probe) return false;
    jint count = static_cast<jint>(sizeof(kProbeNatives) / sizeof(kProbeNatives[0]));
    bool ok = env->RegisterNatives(probe, kProbeNatives, count) == JNI_OK;
    // RegisterNatives leaves an exception pending when a method isn't found. It is cleared before
    // the next JNI call, after the result has been stored.
    engine::jni::clearAndLogException(env, "registering NativeProbe");
    env->DeleteLocalRef(probe);
    return ok;
}

}  // namespace

// The order matters. Capture goes on first so that events from the later steps are kept, and the
// VM is bound before the bridge is created and before an environment is asked for.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::Trace::instance().setCapture(true);
    engine::setLogToStderr(false);
    engine::jni::bindEngine(vm);
    engine::Services::instance().host = engine::createHostBridge();
    engine::Services::instance().settings = std::make_unique<engine::MemorySettings>();
    installProbeApp();
    JNIEnv* env = engine::jni::env();
    // Returning JNI_ERR makes the library load fail in Java, so a missing probe class or native
    // shows up at once and not at the first call.
    if (!env || !registerProbe(env)) return JNI_ERR;
    return JNI_VERSION_1_4;
}
