// JniHostBridge.cpp — HostBridge over the JNI utility.
#include "engine/platform/JniHostBridge.h"

#include "engine/platform/JniUtility.h"
#include "engine/platform/Log.h"
#include "engine/platform/RecordingHostBridge.h"

namespace engine {
namespace {

void reportNoVm(const std::string& classPath, const std::string& method) {
    log("JNI: no Java VM; %s.%s skipped", classPath.c_str(), method.c_str());
}

}  // namespace

void JniHostBridge::callStaticVoid(const std::string& classPath, const std::string& method,
                                   const std::string& signature) {
    // Traced ahead of the VM check, so a call skipped for want of a VM still leaves its event.
    // nullopt marks a call without an argument, which differs from one given an empty string.
    traceHostCall({classPath, method, signature, std::nullopt});
    if (!jni::javaVM()) return reportNoVm(classPath, method);
    jni::callStaticVoid(classPath, method, signature);
}

void JniHostBridge::callStaticVoidString(const std::string& classPath, const std::string& method,
                                         const std::string& signature, const std::string& arg) {
    traceHostCall({classPath, method, signature, arg});
    // Tested on each call, as the VM can be cleared after this bridge was created.
    if (!jni::javaVM()) return reportNoVm(classPath, method);
    // The utility's bool answer is dropped: it has logged a failed lookup already and this
    // interface returns nothing.
    jni::callStaticVoidString(classPath, method, signature, arg);
}

void JniHostBridge::callStaticObject(const std::string& classPath, const std::string& method,
                                     const std::string& signature) {
    traceHostCall({classPath, method, signature, std::nullopt});
    if (!jni::javaVM()) return reportNoVm(classPath, method);
    jni::callStaticObject(classPath, method, signature);
}

// The choice is made once, from the VM recorded at this moment; a VM set later does not change a
// bridge already handed out.
std::unique_ptr<HostBridge> createHostBridge() {
    if (jni::javaVM()) return std::make_unique<JniHostBridge>();
    return std::make_unique<RecordingHostBridge>();
}

}  // namespace engine
