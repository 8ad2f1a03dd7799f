// Scene.h — the root of a screen's node tree.
//
// A scene is anchored at (0.5, 1.0), its top centre, with its position independent
// of the anchor: scaling it keeps its top edge in place. Its content size is the
// design size.
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Ref<Scene> create();
    Scene();
    const char* className() const override { return "Scene"; }
    // The class name the trace reports for this scene: its first layer child's
    // class, or the scene's own when it has none (transitions report theirs).
    virtual std::string traceName() const;

    void onEnter() override;
    void onExit() override;
    // Was on stage and is no longer: its nodes' timers and actions never run again
    // unless the scene is entered anew.
    bool hasLeftStage() const { return left_ && !isRunning(); }

private:
    bool left_ = false;
};

}  // namespace engine
