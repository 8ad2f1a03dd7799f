// Application.h — the game's application object, driven by the platform.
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
