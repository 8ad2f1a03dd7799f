// LevelScreen.h — the letter map (being built; this is its entry for now).
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"

class LevelScreen : public engine::Layer {
public:
    static engine::Ref<LevelScreen> create();
    static engine::Ref<engine::Scene> scene();
    const char* className() const override { return "LevelScreen"; }
};
