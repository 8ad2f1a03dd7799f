// TransitionScene.cpp — the hand-over between two scenes.
//
// Subclasses decide when to call hideOutShowIn() and finish() (typically at half
// and at the end of the duration) and how the two scenes look meanwhile. The
// director hands the outgoing scene over when the transition becomes the running
// scene, so a transition built while another scene was pending still leaves the
// right one.
#include "engine/core/TransitionScene.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/platform/Log.h"

namespace engine {

TransitionScene::TransitionScene() = default;

TransitionScene::~TransitionScene() = default;

bool TransitionScene::initWithDuration(double seconds, const Ref<Scene>& incoming) {
    if (!incoming) {
        log("Transition: no incoming scene");
        return false;
    }
    in_ = incoming;
    out_ = Director::instance().runningScene();
    if (out_ == in_) out_ = nullptr;
    duration_ = std::max(0.0, seconds);
    return true;
}

void TransitionScene::hideOutShowIn() {
    if (in_) in_->setVisible(true);
    if (out_) out_->setVisible(false);
}

void TransitionScene::finish() {
    if (finished_) return;
    finished_ = true;
    hideOutShowIn();
    Director::instance().replaceSceneFromTransition(in_);
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    if (in_ && !in_->isRunning()) in_->onEnter();
}

void TransitionScene::onExit() {
    Scene::onExit();
    if (out_ && out_->isRunning()) out_->onExit();
    // Torn down before its finish (a reset): the incoming scene leaves the stage too.
    if (!finished_ && in_ && in_->isRunning()) in_->onExit();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!isVisible()) return;
    const AffineTransform world = parentToWorld.concat(nodeToParentTransform());
    if (out_) out_->visit(renderer, world);
    if (in_) in_->visit(renderer, world);
    visitContent(renderer, world);
}

}  // namespace engine
