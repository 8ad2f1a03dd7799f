// AlphabetApp.h — the application object: launch, background, foreground.
#pragma once

#include "engine/core/Application.h"

class AlphabetApp : public engine::Application {
public:
    AlphabetApp();
    ~AlphabetApp() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
