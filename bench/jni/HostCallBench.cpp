// HostCallBench.cpp — the cost of one host call through the JNI bridge, in a real
// JVM created by the benchmark (class path: the engine's jar). Each call is the
// bridge's full path: trace event, class lookup, method lookup, call, local
// references deleted. Compared with the recording backend and with a lookup that
// fails (exception cleared and logged). Built from java/CMakeLists.txt, which knows
// where the JVM and the jar are.
#include <benchmark/benchmark.h>

#include <jni.h>

#include <cstdio>
#include <string>

#include "engine/platform/JniHostBridge.h"
#include "engine/bindings/JniEngineNatives.h"
#include "engine/platform/JniUtility.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingHostBridge.h"

namespace {

JavaVM* startVm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + PELLOWIN_ENGINE_JAR;
        JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                                  {const_cast<char*>("-Xrs"), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 2;
        args.options = options;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            std::fprintf(stderr, "HostCallBench: no JVM could be created\n");
            return static_cast<JavaVM*>(nullptr);
        }
        engine::jni::bindEngine(created);
        return created;
    }();
    return vm;
}

// A static void method with no argument that does nothing observable.
void BM_JniHostCallVoid(benchmark::State& state) {
    engine::setLogToStderr(false);
    if (!startVm()) return state.SkipWithError("no JVM");
    engine::JniHostBridge bridge;
    for (auto _ : state) bridge.callStaticVoid("java/lang/Thread", "onSpinWait", "()V");
}
BENCHMARK(BM_JniHostCallVoid);

void BM_JniHostCallObject(benchmark::State& state) {
    engine::setLogToStderr(false);
    if (!startVm()) return state.SkipWithError("no JVM");
    engine::JniHostBridge bridge;
    for (auto _ : state)
        bridge.callStaticObject("java/lang/Thread", "currentThread", "()Ljava/lang/Thread;");
}
BENCHMARK(BM_JniHostCallObject);

void BM_JniHostCallMissingMethod(benchmark::State& state) {
    engine::setLogToStderr(false);
    if (!startVm()) return state.SkipWithError("no JVM");
    engine::JniHostBridge bridge;
    for (auto _ : state) bridge.callStaticVoid("java/lang/Thread", "showMore", "()V");
}
BENCHMARK(BM_JniHostCallMissingMethod);

void BM_RecordingHostCall(benchmark::State& state) {
    engine::RecordingHostBridge bridge;
    for (auto _ : state) {
        bridge.callStaticVoid("com/lumora/engine/EngineActivity", "showInterstitialAd", "()V");
        if (bridge.calls().size() > 4096) bridge.clear();
    }
}
BENCHMARK(BM_RecordingHostCall);

}  // namespace

BENCHMARK_MAIN();
