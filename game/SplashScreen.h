// SplashScreen.h — the first scene of every launch: the maker's picture for two
// seconds, then the main screen.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

namespace engine { class Sprite; }

class SplashScreen : public engine::Layer {
public:
    static engine::Ref<SplashScreen> create();
    static engine::Ref<engine::Scene> scene();
    ~SplashScreen() override;
    const char* className() const override { return "SplashScreen"; }
    bool init() override;

    void RunMyScene();

private:
    engine::Sprite* splashSprite = nullptr;
};
