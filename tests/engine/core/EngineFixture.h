// EngineFixture.h — a fresh director and a capturing trace for every test, and a
// fixed 1/60 s step to advance engine time with.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

namespace enginetest {

constexpr double kStep = 1.0 / 60.0;

class EngineFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Director::instance().reset();
        engine::installActionManager();  // what the launch does
        engine::Trace::instance().setCapture(true);
        engine::Trace::instance().clearCaptured();
    }
    void TearDown() override {
        engine::Director::instance().reset();
        engine::Trace::instance().setCapture(false);
        engine::Trace::instance().clearCaptured();
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(kStep);
    }
    static uint64_t frame() { return engine::Director::instance().frameCount(); }
    static std::vector<engine::TraceFields> events(const std::string& kind) {
        std::vector<engine::TraceFields> out;
        for (const auto& e : engine::Trace::instance().captured()) {
            if (e["ev"] == kind) out.push_back(e);
        }
        return out;
    }
};

// One plain node in the running scene: timers and actions run only on stage.
class StagedNodeFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        scene = engine::Scene::create();
        node = engine::Node::create();
        scene->addChild(node);
        engine::Director::instance().runWithScene(scene);
    }
    engine::Ref<engine::Scene> scene;
    engine::Ref<engine::Node> node;
};

}  // namespace enginetest
