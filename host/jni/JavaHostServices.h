// JavaHostServices.h — the backends the Java host's library runs on.
//
// A Java host cannot choose engine backends itself, so the library picks them when
// the host first reports its drawing surface (by then nativeSetPaths has told it
// where assets are and where it may write). Each service is installed only when
// nothing installed one before, so a test or an embedding keeps its own:
//
//   settings  SqliteSettings in the engine's writable directory (shared with the
//             host through EngineSettings), normally opened already by
//             nativeSetPaths; in memory, with one log line, when the host never gave
//             a writable directory. Either way it takes what the host wrote before.
//   audio     SdlAudio (it falls back to silence when there is no audio device)
//   http      CurlHttp
//   host      createHostBridge(): JNI into the recorded VM
//   drawing   a GlesRenderer into the GL context current on the renderer thread
//             (the host's, as a GLSurfaceView makes it); without one, with a log
//             line, a software SdlRenderer drawing in memory. Set on the director, so
//             every nativeRender really draws; a later report of another size
//             resizes its output (and the host entry rebuilds the device)
//
// wrapSurfaceHookWithServices() puts this in front of the surface-created hook that
// installHostEntryPoints() set, so call it after that.
#pragma once

namespace pellowin::jni {

// Installs the missing services and the drawing surface for a surface report of
// width x height pixels. Safe to call on every report.
void prepareServicesForSurface(int width, int height);

// Makes the app's surface-created hook run prepareServicesForSurface first.
void wrapSurfaceHookWithServices();

}  // namespace pellowin::jni
