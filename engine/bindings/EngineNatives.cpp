// EngineNatives.cpp — the natives of com.lumora.engine.EngineRenderer and
// com.lumora.engine.EngineSettings (threading rules in JniEngineNatives.h).
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/services/Services.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/AppHooks.h"
#include "engine/platform/Clock.h"
#include "engine/bindings/JniEngineNatives.h"
#include "engine/platform/JniString.h"
#include "engine/platform/JniUtility.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/store/SqliteSettings.h"

namespace engine::jni {
namespace {

constexpr jint kAndroidBackKey = 4;
// The desktop program refuses larger surfaces too; beyond it no drawing surface fits.
constexpr jint kMaxSurfaceSide = 16384;
// A frame longer than this is no frame: engine time would leap past every timer.
constexpr double kMaxFixedStep = 1.0;
// Nor is one shorter than this (10,000 frames a second): a step of 1e-300 adds
// nothing to the engine time, which would stand still for ever.
constexpr double kMinFixedStep = 1e-4;

std::atomic<std::thread::id> gMainThread{};
// One frame or surface report at a time, whatever threads the host calls from.
std::mutex gFrameMutex;
// The last thread whose nativeRender was refused, so a thread that keeps calling
// writes one log line, not one a frame.
std::atomic<std::thread::id> gRefusedRenderThread{};
// The host may choose the step from its UI thread while frames run on the renderer's.
std::mutex gClockMutex;
Clock gClock = Clock::real();

void becomeMainThread() { gMainThread = std::this_thread::get_id(); }

// False, with one log line per offending thread, when another thread renders: frames
// belong to the thread that reported the surface.
bool mayRenderHere() {
    const std::thread::id self = std::this_thread::get_id();
    const std::thread::id main = gMainThread;
    if (main == std::thread::id{} || main == self) return true;
    if (gRefusedRenderThread.exchange(self) != self)
        log("EngineRenderer: nativeRender from a second thread refused; frames run on the "
            "thread that reported the surface");
    return false;
}

bool onMainThreadOrNone() {
    std::thread::id main = gMainThread;
    return main == std::thread::id{} || main == std::this_thread::get_id();
}

// Runs `work` now when this is the main thread (or none is known yet), else posts it.
void runOnMainThread(std::function<void()> work) {
    if (onMainThreadOrNone()) {
        work();
    } else {
        Director::instance().postToMainThread(std::move(work));
    }
}

double nextFrameStep() {
    std::lock_guard<std::mutex> lock(gClockMutex);
    return gClock.nextFrameDelta();
}

void useClock(Clock clock) {
    std::lock_guard<std::mutex> lock(gClockMutex);
    gClock = std::move(clock);
}

// The time spent away is not game time.
void skipAwayTime() {
    std::lock_guard<std::mutex> lock(gClockMutex);
    gClock.markResumed();
}

struct TouchArrays {
    std::vector<int> ids;
    std::vector<float> xs;
    std::vector<float> ys;
};

// Reads parallel arrays, cut to the shortest; null arrays give no touches.
TouchArrays readTouches(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys) {
    TouchArrays touches;
    if (!ids || !xs || !ys) {
        log("EngineRenderer: touch arrays missing; event dropped");
        return touches;
    }
    jsize count = std::min({env->GetArrayLength(ids), env->GetArrayLength(xs),
                            env->GetArrayLength(ys)});
    touches.ids.resize(count);
    touches.xs.resize(count);
    touches.ys.resize(count);
    static_assert(sizeof(jint) == sizeof(int) && sizeof(jfloat) == sizeof(float));
    env->GetIntArrayRegion(ids, 0, count, reinterpret_cast<jint*>(touches.ids.data()));
    env->GetFloatArrayRegion(xs, 0, count, touches.xs.data());
    env->GetFloatArrayRegion(ys, 0, count, touches.ys.data());
    return touches;
}

// Every settings native starts here: a null key is the host's mistake, logged, and
// the call then answers the host's own default (getters) or writes nothing (setters).
// So is a key with a lone surrogate: it has no UTF-8 form, and replacing the
// surrogate would make two different Java keys one stored key.
std::optional<std::string> readKey(JNIEnv* env, jstring key) {
    if (!key) {
        log("EngineSettings: null key ignored");
        return std::nullopt;
    }
    std::optional<std::string> utf8 = toUtf8Exact(env, key);
    if (!utf8) log("EngineSettings: a key with a lone surrogate has no UTF-8 form; ignored");
    return utf8;
}

}  // namespace

void useHostPaths(const std::string& assetDir, const std::string& writableDir) {
    Paths::instance().setAssetDirs({assetDir});
    Services& services = Services::instance();
    // The store's file stays where it opened: a later call naming another writable
    // directory is refused (the asset directory is still taken), so the store, the
    // screenshot and the host's view of them never part.
    if (const auto* open = dynamic_cast<const SqliteSettings*>(services.settings.get())) {
        const std::filesystem::path storeDir = std::filesystem::path(open->path()).parent_path();
        std::error_code ec;
        if (!std::filesystem::equivalent(storeDir, writableDir, ec)) {
            log("EngineRenderer: nativeSetPaths again with the writable directory %s refused; the "
                "settings "
                "store and the writable directory stay in %s",
                writableDir.c_str(), storeDir.string().c_str());
            return;
        }
    }
    Paths::instance().setWritableDir(writableDir);
    // The host may use EngineSettings before its first surface: the store opens as
    // soon as its directory is known and takes what was written before.
    if (!services.settings) services.installSettings(std::make_unique<SqliteSettings>(writableDir));
}

bool useHostAssetArchive(const std::string& archivePath, const std::string& prefix) {
    return Paths::instance().setAssetArchive(archivePath, prefix);
}

void resetEngineNatives() {
    gMainThread = std::thread::id{};
    gRefusedRenderThread = std::thread::id{};
    useClock(Clock::real());
}

}  // namespace engine::jni

using namespace engine;
using namespace engine::jni;

// --- EngineRenderer -----------------------------------------------------------------

extern "C" {

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineRenderer_nativeSetPaths(
    JNIEnv* env, jclass, jstring assetDir, jstring writableDir) {
    if (!assetDir || !writableDir) {
        log("EngineRenderer: nativeSetPaths without %s; paths unchanged",
            assetDir ? "a writable directory" : "an asset directory");
        return;
    }
    std::string assets = toUtf8(env, assetDir);
    std::string writable = toUtf8(env, writableDir);
    runOnMainThread([assets, writable] { useHostPaths(assets, writable); });
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineRenderer_nativeSetAssetArchive(
    JNIEnv* env, jclass, jstring archivePath, jstring prefix) {
    if (!archivePath || !prefix) {
        log("EngineRenderer: nativeSetAssetArchive without %s; assets unchanged",
            archivePath ? "a prefix" : "an archive path");
        return;
    }
    std::string archive = toUtf8(env, archivePath);
    std::string folder = toUtf8(env, prefix);
    runOnMainThread([archive, folder] { useHostAssetArchive(archive, folder); });
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineRenderer_nativeInit(JNIEnv*, jclass,
                                                                        jint width, jint height) {
    if (width > kMaxSurfaceSide || height > kMaxSurfaceSide) {
        log("EngineRenderer: surface %d x %d refused (at most %d pixels a side)", width, height,
            kMaxSurfaceSide);
        return;
    }
    std::lock_guard<std::mutex> frame(gFrameMutex);
    becomeMainThread();
    gRefusedRenderThread = std::thread::id{};
    if (const auto& created = appHooks().surfaceCreated) created(width, height);
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineRenderer_nativeRender(JNIEnv*, jclass) {
    if (!mayRenderHere()) return;
    // Two threads at once before any surface report: the second is refused too.
    std::unique_lock<std::mutex> frame(gFrameMutex, std::try_to_lock);
    if (!frame.owns_lock()) {
        if (gRefusedRenderThread.exchange(std::this_thread::get_id()) != std::this_thread::get_id())
            log("EngineRenderer: nativeRender while another frame runs refused");
        return;
    }
    becomeMainThread();
    Director::instance().mainLoop(nextFrameStep());
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineRenderer_nativeSetFixedStep(JNIEnv*, jclass,
                                                                                jdouble seconds) {
    if (seconds == 0.0) return useClock(Clock::real());
    if (!std::isfinite(seconds) || seconds < kMinFixedStep || seconds > kMaxFixedStep) {
        log("EngineRenderer: fixed step %g ignored (from %g to %g s); frames follow real time",
            seconds, kMinFixedStep, kMaxFixedStep);
        return useClock(Clock::real());
    }
    useClock(Clock::fixedStep(seconds));
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineRenderer_nativeOnPause(JNIEnv*, jclass) {
    // Posted, the pause waits for a frame, and a GLSurfaceView pausing next draws none
    // until it resumes: the music would play on in the background.
    if (!onMainThreadOrNone())
        log("EngineRenderer: nativeOnPause from another thread than the GL thread runs at the next "
            "frame; queue it to the GL thread before GLSurfaceView.onPause() (EngineView does)");
    runOnMainThread([] {
        if (const auto& pause = appHooks().pause) pause();
    });
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineRenderer_nativeOnResume(JNIEnv*, jclass) {
    skipAwayTime();
    runOnMainThread([] {
        if (const auto& resume = appHooks().resume) resume();
    });
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineRenderer_nativeTouchesBegin(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    Director::instance().input().touchBegan(id, x, y);
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineRenderer_nativeTouchesMove(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    TouchArrays t = readTouches(env, ids, xs, ys);
    if (!t.ids.empty()) Director::instance().input().touchesMoved(t.ids, t.xs, t.ys);
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineRenderer_nativeTouchesEnd(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    Director::instance().input().touchEnded(id, x, y);
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineRenderer_nativeTouchesCancel(
    JNIEnv* env, jclass, jintArray ids, jfloatArray xs, jfloatArray ys) {
    TouchArrays t = readTouches(env, ids, xs, ys);
    if (!t.ids.empty()) Director::instance().input().touchesCancelled(t.ids, t.xs, t.ys);
}

JNIEXPORT jboolean JNICALL Java_com_lumora_engine_EngineRenderer_nativeKeyDown(JNIEnv*, jclass,
                                                                              jint keyCode) {
    if (keyCode != kAndroidBackKey) return JNI_FALSE;
    Director::instance().input().backKey();
    return JNI_TRUE;
}

// --- EngineSettings -----------------------------------------------------------------

JNIEXPORT jboolean JNICALL Java_com_lumora_engine_EngineSettings_getBool(JNIEnv* env, jclass,
                                                                        jstring key, jboolean def) {
    auto k = readKey(env, key);
    if (!k) return def;
    return settings().getBool(*k, def == JNI_TRUE) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineSettings_setBool(JNIEnv* env, jclass,
                                                                    jstring key, jboolean value) {
    if (auto k = readKey(env, key)) settings().setBool(*k, value == JNI_TRUE);
}

JNIEXPORT jint JNICALL Java_com_lumora_engine_EngineSettings_getInt(JNIEnv* env, jclass,
                                                                   jstring key, jint def) {
    auto k = readKey(env, key);
    return k ? settings().getInt(*k, def) : def;
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineSettings_setInt(JNIEnv* env, jclass,
                                                                   jstring key, jint value) {
    if (auto k = readKey(env, key)) settings().setInt(*k, value);
}

JNIEXPORT jfloat JNICALL Java_com_lumora_engine_EngineSettings_getFloat(JNIEnv* env, jclass,
                                                                       jstring key, jfloat def) {
    auto k = readKey(env, key);
    return k ? settings().getFloat(*k, def) : def;
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineSettings_setFloat(JNIEnv* env, jclass,
                                                                     jstring key, jfloat value) {
    if (auto k = readKey(env, key)) settings().setFloat(*k, value);
}

JNIEXPORT jstring JNICALL Java_com_lumora_engine_EngineSettings_getString(JNIEnv* env, jclass,
                                                                         jstring key, jstring def) {
    auto k = readKey(env, key);
    if (!k) return def ? static_cast<jstring>(env->NewLocalRef(def)) : nullptr;
    return newJavaString(env, settings().getString(*k, toUtf8(env, def)));
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineSettings_setString(JNIEnv* env, jclass,
                                                                      jstring key, jstring value) {
    if (auto k = readKey(env, key)) settings().setString(*k, toUtf8(env, value));
}

JNIEXPORT void JNICALL Java_com_lumora_engine_EngineSettings_flush(JNIEnv*, jclass) {
    settings().flush();
}

}  // extern "C"

// --- registration -------------------------------------------------------------------

namespace engine::jni {
namespace {

#define ENGINE_NATIVE(cls, name, sig) \
    JNINativeMethod{const_cast<char*>(#name), const_cast<char*>(sig), \
                    reinterpret_cast<void*>(&Java_com_lumora_engine_##cls##_##name)}

const JNINativeMethod kRendererNatives[] = {
    ENGINE_NATIVE(EngineRenderer, nativeSetPaths, "(Ljava/lang/String;Ljava/lang/String;)V"),
    ENGINE_NATIVE(EngineRenderer, nativeSetAssetArchive, "(Ljava/lang/String;Ljava/lang/String;)V"),
    ENGINE_NATIVE(EngineRenderer, nativeInit, "(II)V"),
    ENGINE_NATIVE(EngineRenderer, nativeRender, "()V"),
    ENGINE_NATIVE(EngineRenderer, nativeSetFixedStep, "(D)V"),
    ENGINE_NATIVE(EngineRenderer, nativeOnPause, "()V"),
    ENGINE_NATIVE(EngineRenderer, nativeOnResume, "()V"),
    ENGINE_NATIVE(EngineRenderer, nativeTouchesBegin, "(IFF)V"),
    ENGINE_NATIVE(EngineRenderer, nativeTouchesMove, "([I[F[F)V"),
    ENGINE_NATIVE(EngineRenderer, nativeTouchesEnd, "(IFF)V"),
    ENGINE_NATIVE(EngineRenderer, nativeTouchesCancel, "([I[F[F)V"),
    ENGINE_NATIVE(EngineRenderer, nativeKeyDown, "(I)Z"),
};

const JNINativeMethod kSettingsNatives[] = {
    ENGINE_NATIVE(EngineSettings, getBool, "(Ljava/lang/String;Z)Z"),
    ENGINE_NATIVE(EngineSettings, setBool, "(Ljava/lang/String;Z)V"),
    ENGINE_NATIVE(EngineSettings, getInt, "(Ljava/lang/String;I)I"),
    ENGINE_NATIVE(EngineSettings, setInt, "(Ljava/lang/String;I)V"),
    ENGINE_NATIVE(EngineSettings, getFloat, "(Ljava/lang/String;F)F"),
    ENGINE_NATIVE(EngineSettings, setFloat, "(Ljava/lang/String;F)V"),
    ENGINE_NATIVE(EngineSettings, getString,
                  "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;"),
    ENGINE_NATIVE(EngineSettings, setString, "(Ljava/lang/String;Ljava/lang/String;)V"),
    ENGINE_NATIVE(EngineSettings, flush, "()V"),
};

#undef ENGINE_NATIVE

template <size_t N>
bool registerTable(JNIEnv* env, const char* classPath, const JNINativeMethod (&table)[N]) {
    jclass cls = findClass(env, classPath);
    if (!cls) return false;
    bool ok = env->RegisterNatives(cls, table, static_cast<jint>(N)) == JNI_OK;
    if (!ok && !clearAndLogException(env, std::string("registering the natives of ") + classPath))
        log("JNI: registering the natives of %s failed", classPath);
    env->DeleteLocalRef(cls);
    return ok;
}

}  // namespace

void bindEngine(JavaVM* vm) {
    setJavaVM(vm);
    if (JNIEnv* e = env()) registerEngineNatives(e);
}

bool registerEngineNatives(JNIEnv* env) {
    bool renderer = registerTable(env, "com/lumora/engine/EngineRenderer", kRendererNatives);
    bool settings = registerTable(env, "com/lumora/engine/EngineSettings", kSettingsNatives);
    return renderer && settings;
}

}  // namespace engine::jni
