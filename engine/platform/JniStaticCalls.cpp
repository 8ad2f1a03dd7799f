// JniStaticCalls.cpp — static Java calls: check the shape, look up, call, clean up.
#include <functional>

#include "engine/platform/JniSignature.h"
#include "engine/platform/JniString.h"
#include "engine/platform/JniUtility.h"
#include "engine/platform/Log.h"

namespace engine::jni {
namespace {

using Invoke = std::function<void(JNIEnv*, jclass, jmethodID)>;

// The whole life of one call; every local reference it makes is gone on return.
bool callStatic(const std::string& classPath, const std::string& method,
                const std::string& signature, CallShape shape, const Invoke& invoke) {
    // This may attach the calling thread, which then stays attached until it exits. Such a thread
    // has no return to Java that would free local references, so each one made below is deleted by
    // hand.
    JNIEnv* e = env();
    if (!e) return false;
    // Both text checks come before the VM sees the strings, so a malformed path or a wrong return
    // type ends in a log line and not in undefined behaviour.
    if (!isClassPath(classPath)) {
        log("JNI: \"%s\" is not a class path (a/b/C); %s skipped", classPath.c_str(), method.c_str());
        return false;
    }
    if (!signatureFits(signature, shape)) {
        log("JNI: signature %s of %s.%s does not fit %s; skipped", signature.c_str(),
            classPath.c_str(), method.c_str(), describe(shape));
        return false;
    }
    jclass cls = findClass(e, classPath);
    if (!cls) return false;
    jmethodID id = e->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!id) {
        // A failed lookup normally leaves a NoSuchMethodError pending. It is cleared and logged
        // here, and the plain line is the fallback when nothing was pending, so one failure gives
        // one line.
        if (!clearAndLogException(e, "static method " + classPath + "." + method + signature +
                                         " not found"))
            log("JNI: static method %s.%s%s not found", classPath.c_str(), method.c_str(),
                signature.c_str());
        e->DeleteLocalRef(cls);
        return false;
    }
    invoke(e, cls, id);
    // A pending exception makes most later JNI calls illegal, so it is cleared before returning. A
    // method that threw still answers true: false is kept for calls stopped before invoke.
    clearAndLogException(e, classPath + "." + method + " threw");
    e->DeleteLocalRef(cls);
    return true;
}

}  // namespace

bool callStaticVoid(const std::string& classPath, const std::string& method,
                    const std::string& signature) {
    return callStatic(classPath, method, signature, CallShape::VoidNoArg,
                      [](JNIEnv* e, jclass cls, jmethodID id) { e->CallStaticVoidMethod(cls, id); });
}

bool callStaticVoidString(const std::string& classPath, const std::string& method,
                          const std::string& signature, const std::string& arg) {
    // Capturing arg by reference holds because callStatic runs the lambda before it returns.
    return callStatic(classPath, method, signature, CallShape::VoidString,
                      [&arg](JNIEnv* e, jclass cls, jmethodID id) {
                          // Built only after the lookups have succeeded, so the early returns in
                          // callStatic have no string to release.
                          jstring text = newJavaString(e, arg);
                          if (!text) return;
                          e->CallStaticVoidMethod(cls, id, text);
                          // Deleting a local reference is among the few JNI calls allowed while an
                          // exception is pending, so this may come before callStatic checks for
                          // one.
                          e->DeleteLocalRef(text);
                      });
}

bool callStaticObject(const std::string& classPath, const std::string& method,
                      const std::string& signature) {
    return callStatic(classPath, method, signature, CallShape::ObjectNoArg,
                      [](JNIEnv* e, jclass cls, jmethodID id) {
                          jobject result = e->CallStaticObjectMethod(cls, id);
                          // The result is null when the method returned null or threw.
                          if (result) e->DeleteLocalRef(result);
                      });
}

}  // namespace engine::jni
