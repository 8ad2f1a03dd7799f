// Layer.h — a node that receives input: multi-touch and the back key.
//
// A layer is placed by its bottom-left corner; its content size is the design size.
// Both input switches are off in a new layer. Touches go to every touch-enabled
// layer of the running scene, front-most first; a layer sees moved/ended/cancelled
// only for touches whose began it saw.
#pragma once

#include <vector>

#include "engine/core/Node.h"
#include "engine/input/Touch.h"

namespace engine {

class Layer : public Node {
public:
    static Ref<Layer> create();
    Layer();
    const char* className() const override { return "Layer"; }

    // Build step run by a screen's `create`; false means the build failed.
    virtual bool init() { return true; }

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeyEnabled(bool on);
    bool isKeyEnabled() const { return keyEnabled_; }

    virtual void onTouchesBegan(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesMoved(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesEnded(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { (void)touches; }
    virtual void onBackKey() {}

    // A menu answers true for a touch that begins on one of its items; that touch
    // then reaches no other layer. Plain layers claim nothing.
    virtual bool claimsTouch(const Touch& touch) { (void)touch; return false; }
    // A menu that would take a touch now (shown and touch-enabled); the input router
    // reports it in the `input-state` trace. Plain layers are no menu.
    virtual bool isLiveMenu() const { return false; }

private:
    bool touchEnabled_ = false;
    bool keyEnabled_ = false;
};

}  // namespace engine
