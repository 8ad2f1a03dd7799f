// MainScreen.h — the title screen (being built; this is its entry for now).
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

class MainScreen : public engine::Layer {
public:
    static engine::Ref<MainScreen> create();
    static engine::Ref<engine::Scene> scene();
    const char* className() const override { return "MainScreen"; }
};
