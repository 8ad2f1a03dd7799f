// Application.h — the game's application object, driven by the platform.
//
// The game derives one class from this; its host layer creates and owns the one
// instance when the first drawing surface is reported, and calls run() at once (a
// second live instance is a programming error). The two background callbacks follow
// the host's pause and resume, on the main thread, between frames. A launch that
// returns false is logged and run() gives 1.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // Starts the application: calls applicationDidFinishLaunching once.
    int run();
    // The one live application, or null.
    static Application* instance();
};

}  // namespace engine
