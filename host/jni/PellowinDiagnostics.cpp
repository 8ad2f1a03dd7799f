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
// For test hosts, which have no GLSurfaceView to give them a GL context:
//   makeTestContext(w, h)    makes an OpenGL ES 2.0 context on a w x h EGL pbuffer
//                            current on the calling thread, as a GLSurfaceView does
//                            before it reports the surface; an earlier one is
//                            destroyed first, with everything in it (a context loss)
//   presentTestContext()     the frame is done (GLSurfaceView swaps buffers here)
//   dropTestContext()        destroys it
//   readFrame()              the last drawn frame, RGBA rows top to bottom (read
//                            back from the framebuffer), or null without drawing
//
// Exported under their JNI names only: a host without the class never sees them.
// Call them on the renderer thread, between frames.
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/platform/JniString.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/render/RenderBackend.h"
#include "engine/render_gles/EglContext.h"

namespace {

// Never destroyed at exit: the JVM may run static destructors while the driver
// is already going away.
std::unique_ptr<engine::EglContext>& testContext() {
    static auto* context = new std::unique_ptr<engine::EglContext>();
    return *context;
}

}  // namespace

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

JNIEXPORT jboolean JNICALL
Java_com_lumora_pellowin_PellowinDiagnostics_makeTestContext(JNIEnv*, jclass, jint width, jint height) {
    testContext().reset();
    std::string why;
    testContext() = engine::EglContext::create(width, height, &why);
    if (!testContext()) engine::log("Test host: no EGL context: %s", why.c_str());
    return testContext() ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_com_lumora_pellowin_PellowinDiagnostics_presentTestContext(JNIEnv*,
                                                                                      jclass) {
    if (testContext()) testContext()->present();
}

JNIEXPORT void JNICALL Java_com_lumora_pellowin_PellowinDiagnostics_dropTestContext(JNIEnv*, jclass) {
    testContext().reset();
}

JNIEXPORT jbyteArray JNICALL Java_com_lumora_pellowin_PellowinDiagnostics_readFrame(JNIEnv* env,
                                                                                   jclass) {
    engine::RenderBackend* backend = engine::RenderBackend::current();
    if (!backend) return nullptr;
    int width = 0, height = 0;
    const std::vector<uint8_t> rgba = backend->readPixels(&width, &height);
    if (rgba.empty()) return nullptr;
    jbyteArray out = env->NewByteArray(static_cast<jsize>(rgba.size()));
    if (!out) return nullptr;   // OutOfMemoryError is pending for the caller
    env->SetByteArrayRegion(out, 0, static_cast<jsize>(rgba.size()),
                            reinterpret_cast<const jbyte*>(rgba.data()));
    return out;
}

}  // extern "C"
