// PellowinDiagnostics.cpp — what a Java host developer may ask the library about
// its own state: the natives of com.lumora.pellowin.PellowinDiagnostics.
//
//   openTrace(String path)   writes the event trace to `path` from now on (empty or
//                            null closes it); answers whether the file could be opened
//   runningScene()           the trace name of the running scene, or ""
//   sceneScaleY()            the running scene's vertical scale (0 without a scene)
//   frameCount()             frames run so far
//   engineTime()             seconds of engine time so far
//
// Exported under their JNI names only: a host without the class never sees them.
// Call them on the renderer thread, between frames.
#include <jni.h>

#include <string>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/JniString.h"
#include "engine/platform/Trace.h"

extern "C" {

JNIEXPORT jboolean JNICALL Java_com_lumora_pellowin_PellowinDiagnostics_openTrace(JNIEnv* env,
                                                                                 jclass,
                                                                                 jstring path) {
    return engine::Trace::instance().open(engine::jni::toUtf8(env, path)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT jstring JNICALL Java_com_lumora_pellowin_PellowinDiagnostics_runningScene(JNIEnv* env,
                                                                                   jclass) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return engine::jni::newJavaString(env, scene ? scene->traceName() : std::string());
}

JNIEXPORT jfloat JNICALL Java_com_lumora_pellowin_PellowinDiagnostics_sceneScaleY(JNIEnv*, jclass) {
    engine::Scene* scene = engine::Director::instance().runningScene();
    return scene ? scene->scaleY() : 0.0f;
}

JNIEXPORT jlong JNICALL Java_com_lumora_pellowin_PellowinDiagnostics_frameCount(JNIEnv*, jclass) {
    return static_cast<jlong>(engine::Director::instance().frameCount());
}

JNIEXPORT jdouble JNICALL Java_com_lumora_pellowin_PellowinDiagnostics_engineTime(JNIEnv*, jclass) {
    return engine::Director::instance().engineTime();
}

}  // extern "C"
