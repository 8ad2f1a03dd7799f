// TransitionScene.h — a scene that hands over from the running scene to another.
//
// The incoming scene enters when the transition starts (its timers and actions run
// from then on and it is not entered again at the finish); the outgoing scene keeps
// running until the finish and exits then. Both are drawn inside the transition's
// own transform, beneath its children, so a view scale on the transition squeezes
// both. Input is off while it runs. A replacement asked for while it runs is applied
// when it finishes.
#pragma once

#include "engine/core/Scene.h"

namespace engine {

class TransitionScene : public Scene {
public:
    TransitionScene();
    ~TransitionScene() override;
    const char* className() const override { return "TransitionScene"; }
    std::string traceName() const override { return className(); }

    // Holds `incoming` and the current running scene (at start); false when
    // `incoming` is null.
    bool initWithDuration(double seconds, const Ref<Scene>& incoming);

    Scene* inScene() const { return in_.get(); }
    Scene* outScene() const { return out_.get(); }
    double duration() const { return duration_; }

    // Hides the outgoing scene and shows the incoming one.
    void hideOutShowIn();
    // Ends the transition: the incoming scene becomes the running scene.
    void finish();

    void onEnter() override;   // enters the incoming scene too
    void onExit() override;    // exits the outgoing scene
    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

private:
    friend class Director;  // hands the outgoing scene over at the switch
    Ref<Scene> in_;
    Ref<Scene> out_;
    double duration_ = 0;
    bool finished_ = false;
};

}  // namespace engine
