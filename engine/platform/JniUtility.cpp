// JniUtility.cpp — the VM, one JNIEnv per thread, class lookup and exceptions.
#include "engine/platform/JniUtility.h"

#include <atomic>
#include <mutex>

#include "engine/platform/JniString.h"
#include "engine/platform/Log.h"

namespace engine::jni {
namespace {

// The one class every engine-driven host has: its loader is the application's.
constexpr const char* kAnchorClass = "com/lumora/engine/EngineRenderer";

// Atomic because env() and javaVM() read it on whatever thread calls them, without taking the
// loader lock.
std::atomic<JavaVM*> gVm{nullptr};
// Guards gLoader and gLoadClass, which are set and cleared as a pair.
std::mutex gLoaderMutex;
jobject gLoader = nullptr;          // global reference
jmethodID gLoadClass = nullptr;     // ClassLoader.loadClass(String)

// Detaches, at thread exit, a thread that env() attached.
struct ThreadAttachment {
    // Stays null on threads that were attached elsewhere, such as Java's own, so they are not
    // detached here.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment tAttachment;

// Call with no exception pending, as the lookups below are illegal otherwise. It clears its own
// failures itself and does not go through clearAndLogException, which would call back into it.
std::string describeThrowable(JNIEnv* env, jthrowable error) {
    jclass throwable = env->FindClass("java/lang/Throwable");
    jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;")
                                   : nullptr;
    std::string text = "unknown exception";
    if (toString) {
        auto message = static_cast<jstring>(env->CallObjectMethod(error, toString));
        if (env->ExceptionCheck()) {
            env->ExceptionClear();  // the description itself failed; keep the fallback
        } else if (message) {
            text = toUtf8(env, message);
        }
        if (message) env->DeleteLocalRef(message);
    } else {
        // A failed FindClass or GetMethodID has left its own exception pending.
        env->ExceptionClear();
    }
    if (throwable) env->DeleteLocalRef(throwable);
    return text;
}

// Has to run where FindClass can see the application's classes, typically while the library is
// being loaded; on a plain native thread the anchor class would not be found.
void cacheClassLoader(JNIEnv* env) {
    jclass anchor = env->FindClass(kAnchorClass);
    if (!anchor) {
        clearAndLogException(env, std::string("caching the class loader of ") + kAnchorClass);
        return;
    }
    jclass classClass = env->GetObjectClass(anchor);
    jmethodID getLoader = env->GetMethodID(classClass, "getClassLoader", "()Ljava/lang/ClassLoader;");
    jobject loader = getLoader ? env->CallObjectMethod(anchor, getLoader) : nullptr;
    // The exception check stands first so that it also clears the error left by a failed
    // getClassLoader lookup, when loader is null.
    if (!clearAndLogException(env, "reading the application class loader") && loader) {
        jclass loaderClass = env->GetObjectClass(loader);
        std::lock_guard<std::mutex> lock(gLoaderMutex);
        // A global reference, because a local one is valid only on this thread and only until the
        // native call returns.
        gLoader = env->NewGlobalRef(loader);
        // If this lookup fails gLoadClass is null, and loadThroughCachedLoader then treats the
        // loader as not cached.
        gLoadClass = env->GetMethodID(loaderClass, "loadClass", "(Ljava/lang/String;)Ljava/lang/Class;");
        clearAndLogException(env, "finding ClassLoader.loadClass");
        env->DeleteLocalRef(loaderClass);
    }
    if (loader) env->DeleteLocalRef(loader);
    env->DeleteLocalRef(classClass);
    env->DeleteLocalRef(anchor);
}

// Null can mean that no loader is cached, that the name string could not be made, or that
// loadClass threw. Only the last leaves an exception pending, so the caller has to handle both
// cases.
jclass loadThroughCachedLoader(JNIEnv* env, const std::string& classPath) {
    jobject loader = nullptr;
    jmethodID loadClass = nullptr;
    {
        // Not held across the Java call: a static initializer run by loadClass may
        // call back into the engine and look a class up itself.
        std::lock_guard<std::mutex> lock(gLoaderMutex);
        if (!gLoader || !gLoadClass) return nullptr;
        // The local reference keeps the loader alive once the lock is gone, even if clearJavaVM
        // deletes the global one meanwhile.
        loader = env->NewLocalRef(gLoader);
        loadClass = gLoadClass;
    }
    // ClassLoader.loadClass wants the dotted name, where FindClass wants slashes: "a/b/C" becomes
    // "a.b.C".
    std::string dotted = classPath;
    for (char& c : dotted)
        if (c == '/') c = '.';
    jstring name = newJavaString(env, dotted);
    if (!name) {
        env->DeleteLocalRef(loader);
        return nullptr;
    }
    auto found = static_cast<jclass>(env->CallObjectMethod(loader, loadClass, name));
    env->DeleteLocalRef(loader);
    // A ClassNotFoundException stays pending for the caller to report.
    if (env->ExceptionCheck() && found) {
        env->DeleteLocalRef(found);
        found = nullptr;
    }
    env->DeleteLocalRef(name);
    return found;
}

}  // namespace

void setJavaVM(JavaVM* vm) {
    // Drops the loader of an earlier VM first, while gVm still names the VM that owns the
    // reference.
    clearJavaVM();
    // Stored before env() is called, since env() reads it.
    gVm = vm;
    JNIEnv* e = env();
    if (!e) return;
    cacheClassLoader(e);
}

void clearJavaVM() {
    // Once exchanged, env() answers null to new callers, so the environment below is asked of the
    // saved vm directly. GetEnv does not attach the thread.
    JavaVM* vm = gVm.exchange(nullptr);
    std::lock_guard<std::mutex> lock(gLoaderMutex);
    if (vm && gLoader) {
        JNIEnv* e = nullptr;
        if (vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4) == JNI_OK)
            e->DeleteGlobalRef(gLoader);
    }
    gLoader = nullptr;
    gLoadClass = nullptr;
}

JavaVM* javaVM() { return gVm; }

JNIEnv* env() {
    JavaVM* vm = gVm;
    if (!vm) return nullptr;
    JNIEnv* e = nullptr;
    jint state = vm->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4);
    if (state == JNI_OK) return e;
    // Only a detached thread can be helped by attaching; other answers, such as an unsupported JNI
    // version, are final.
    if (state != JNI_EDETACHED) {
        log("JNI: the VM refused an environment (error %d)", static_cast<int>(state));
        return nullptr;
    }
    if (vm->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) {
        log("JNI: could not attach this thread to the VM");
        return nullptr;
    }
    // Arms the detach at thread exit. Set only after an attach made here, as detaching a thread
    // that Java owns would break it.
    tAttachment.vm = vm;
    return e;
}

// Returns a local reference that the caller deletes, or null with the failure logged and no
// exception pending.
jclass findClass(JNIEnv* env, const std::string& classPath) {
    jclass found = env->FindClass(classPath.c_str());
    if (found) return found;
    // An attached native thread sees only system classes: ask the application's
    // loader before reporting the class missing.
    env->ExceptionClear();
    found = loadThroughCachedLoader(env, classPath);
    if (!found) {
        // Writes one line either way: the pending ClassNotFoundException if the loader threw, or
        // the plain message if there was nothing to clear.
        if (!clearAndLogException(env, "class " + classPath + " not found"))
            log("JNI: class %s not found", classPath.c_str());
    }
    return found;
}

// Answers whether an exception was pending, which callers use to choose a fallback log line or to
// give up on a result.
bool clearAndLogException(JNIEnv* env, const std::string& context) {
    if (!env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    // Cleared before describing it, because describeThrowable makes JNI calls that are not allowed
    // with an exception pending. The local reference in error keeps the throwable usable.
    env->ExceptionClear();
    std::string text = error ? describeThrowable(env, error) : "unknown exception";
    if (error) env->DeleteLocalRef(error);
    log("JNI: %s: %s", context.c_str(), text.c_str());
    return true;
}

}  // namespace engine::jni
