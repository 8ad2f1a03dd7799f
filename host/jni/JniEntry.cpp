// JniEntry.cpp — what the Java host loads: libpellowin's JNI_OnLoad and the natives
// of the host's bridge class.
//
// Load. JNI_OnLoad records the VM with the engine (which also binds the engine's
// own natives, com.lumora.engine.*), installs the library's entry points behind the
// engine's renderer natives, puts the Java host's service set-up in front of the
// first surface report (JavaHostServices.h) and answers JNI version 1.4.
//
// Bridge. com.lumora.pellowin.PellowinBridge declares two static natives:
//   ScaleMyView(String)   the view-scale report (a decimal integer as text)
//   saveShareCallback()   the share sheet is done
// Both are exported under their JNI names, so any class loader that loaded this
// library resolves them, and are also bound with RegisterNatives when the class is
// visible at load. Either may be called from any Java thread: the work is posted to
// the main thread and runs at the start of the next frame, never inside one.
#include <jni.h>

#include <string>

#include "engine/platform/JniString.h"
#include "engine/bindings/JniEngineNatives.h"
#include "engine/platform/JniUtility.h"
#include "host/HostEntry.h"
#include "host/jni/JavaHostServices.h"

extern "C" {

JNIEXPORT void JNICALL Java_com_lumora_pellowin_PellowinBridge_ScaleMyView(JNIEnv* env, jclass,
                                                                          jstring text) {
    // A null text reads as text without digits.
    std::string utf8 = engine::jni::toUtf8(env, text);
    pellowin::hostViewScale(utf8.c_str());
}

JNIEXPORT void JNICALL Java_com_lumora_pellowin_PellowinBridge_saveShareCallback(JNIEnv*, jclass) {
    pellowin::hostShareDone();
}

}  // extern "C"

namespace {

const JNINativeMethod kBridgeNatives[] = {
    {const_cast<char*>("ScaleMyView"), const_cast<char*>("(Ljava/lang/String;)V"),
     reinterpret_cast<void*>(&Java_com_lumora_pellowin_PellowinBridge_ScaleMyView)},
    {const_cast<char*>("saveShareCallback"), const_cast<char*>("()V"),
     reinterpret_cast<void*>(&Java_com_lumora_pellowin_PellowinBridge_saveShareCallback)},
};

// A host whose bridge class is not visible yet still reaches the exported names.
void bindBridgeNatives() {
    JNIEnv* env = engine::jni::env();
    if (!env) return;
    jclass bridge = engine::jni::findClass(env, "com/lumora/pellowin/PellowinBridge");
    if (!bridge) return;
    const jint count = static_cast<jint>(sizeof(kBridgeNatives) / sizeof(kBridgeNatives[0]));
    if (env->RegisterNatives(bridge, kBridgeNatives, count) != JNI_OK)
        engine::jni::clearAndLogException(env, "registering the natives of PellowinBridge");
    env->DeleteLocalRef(bridge);
}

}  // namespace

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    engine::jni::bindEngine(vm);
    pellowin::installHostEntryPoints();
    pellowin::jni::wrapSurfaceHookWithServices();
    bindBridgeNatives();
    return JNI_VERSION_1_4;
}
