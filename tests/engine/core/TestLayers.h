// TestLayers.h — tiny named layers and a transition driven by timers, for tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"

namespace enginetest {

// A layer whose class name is given, recording its stage changes.
class NamedLayer : public engine::Layer {
public:
    explicit NamedLayer(std::string name, std::vector<std::string>* journal = nullptr)
        : name_(std::move(name)), journal_(journal) {}
    const char* className() const override { return name_.c_str(); }
    void onEnter() override {
        Layer::onEnter();
        if (journal_) journal_->push_back(name_ + " enter");
    }
    void onExit() override {
        Layer::onExit();
        if (journal_) journal_->push_back(name_ + " exit");
    }

private:
    std::string name_;
    std::vector<std::string>* journal_;
};

inline engine::Ref<engine::Scene> sceneWith(const std::string& layerName,
                                            std::vector<std::string>* journal = nullptr) {
    auto scene = engine::Scene::create();
    scene->addChild(engine::makeRef<NamedLayer>(layerName, journal));
    return scene;
}

// Swaps at half its duration and finishes at the end, on its own timers.
class HalfwayTransition : public engine::TransitionScene {
public:
    static engine::Ref<HalfwayTransition> create(double seconds, const engine::Ref<engine::Scene>& in) {
        auto t = engine::makeRef<HalfwayTransition>();
        return t->initWithDuration(seconds, in) ? t : nullptr;
    }
    const char* className() const override { return "HalfwayTransition"; }
    void onEnter() override {
        TransitionScene::onEnter();
        if (inScene()) inScene()->setVisible(false);
        scheduleOnce([this](float) { hideOutShowIn(); }, duration() / 2, "swap");
        scheduleOnce([this](float) { finish(); }, duration(), "finish");
    }
};

}  // namespace enginetest
