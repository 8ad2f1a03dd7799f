// Node.h — the scene-graph node: transform, children, actions, timers, drawing.
//
// Children are ordered by z, then by insertion. A child's position is relative to
// its parent's bottom-left content corner whatever the parent's anchor. A node's
// actions and timers run only while it is on stage (in the running scene, or in
// either scene a running transition holds); they freeze when it leaves and resume
// when it enters again. Colour and opacity tint only the node itself (no cascade).
//
// Setters share one shape: return if unchanged, assign, mark the transform dirty.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

// Two classes of the modules above, named but never used here: the node's API hands
// actions to the director's ActionRunner and the renderer down its children, so core
// needs only their names (the README's module table says so too).
class Action;
class Renderer;
class Scene;

// Callback of a timer; `dt` is the engine time since its previous call (or since
// arming, for the first call).
using TimerCallback = std::function<void(float dt)>;

class Node : public RefCounted {
public:
    static Ref<Node> create();
    Node();
    ~Node() override;

    // Class name used by the trace (`scene` events) and the node-tree dump.
    virtual const char* className() const { return "Node"; }
    // The file the node shows (picture, skeleton, font), empty for none; dump only.
    virtual std::string shownFile() const { return {}; }
    // The text the node shows, empty for none; dump only.
    virtual std::string shownText() const { return {}; }

    // --- transform -------------------------------------------------------------
    void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x);
    void setPositionY(float y);
    Vec2 position() const { return position_; }

    void setAnchorPoint(Vec2 a);          // (0,0) bottom-left .. (1,1) top-right
    Vec2 anchorPoint() const { return anchor_; }
    // Scenes place their position independently of the anchor (scaling pivots
    // around the anchor, but position names the bottom-left corner).
    void setIgnoreAnchorForPosition(bool ignore);
    bool ignoresAnchorForPosition() const { return ignoreAnchorForPosition_; }

    void setScale(float s);               // both axes
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    float scale() const { return scaleX_; }  // the x factor; uniform callers only

    void setRotation(float degreesClockwise);
    float rotation() const { return rotation_; }

    void setContentSize(Size s);
    Size contentSize() const { return contentSize_; }

    // --- appearance --------------------------------------------------------------
    void setVisible(bool v);
    bool isVisible() const { return visible_; }
    void setColor(Color3B c);
    Color3B color() const { return color_; }
    void setOpacity(uint8_t o);
    uint8_t opacity() const { return opacity_; }

    // --- tree --------------------------------------------------------------------
    void addChild(const Ref<Node>& child, int z = 0, int tag = -1);
    // Removing during a visit or an update is safe: the node is released after it.
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* childByTag(int tag) const;
    Node* parent() const { return parent_; }
    // Children in drawing order (z, then insertion).
    const std::vector<Ref<Node>>& children() const;
    int localZOrder() const { return z_; }
    void setLocalZOrder(int z);
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }
    // Global insertion counter value of the last addChild; orders siblings of equal z.
    uint64_t arrivalOrder() const { return arrival_; }

    // --- geometry ----------------------------------------------------------------
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    // Box of the content rectangle in the parent's space (anchor, scale, rotation
    // honoured). A node with a zero-size content has a zero-size box.
    virtual Rect boundingBox() const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // A singular transform (a scale of 0 on the way) maps no point: returns a point
    // far outside any box instead of NaN. `ok` tells which case happened.
    Vec2 convertToNodeSpace(Vec2 world, bool* ok = nullptr) const;

    // --- actions -----------------------------------------------------------------
    Action* runAction(const Ref<Action>& action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    // Counts a composite as one action; drops in the frame the action completes.
    int numberOfRunningActions() const;

    // --- timers (keyed per node by name) ------------------------------------------
    // One-shot: runs once `delay` seconds after arming. Arming a key that is
    // pending keeps the first deadline. A one-shot is no longer pending once its
    // call begins, so it may re-arm itself.
    void scheduleOnce(TimerCallback cb, double delay, const std::string& key);
    // Repeating: first call one interval after arming, then every interval without
    // drift. Arming a pending key keeps the first schedule.
    void schedule(TimerCallback cb, double interval, const std::string& key);
    // Per-frame: called once every frame with the frame's dt.
    void scheduleUpdate(TimerCallback cb, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // --- stage ---------------------------------------------------------------------
    virtual void onEnter();                 // joins the stage: timers, actions resume
    virtual void onExit();                  // leaves the stage: they freeze
    virtual void onEnterTransitionDidFinish() {}
    bool isRunning() const { return running_; }
    // The scene this node belongs to, or null.
    Scene* scene() const;

    // --- drawing -------------------------------------------------------------------
    // Visits the subtree: draws children with z < 0, itself, then the others.
    virtual void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    // Draws only this node's own content with the given node-to-world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& nodeToWorld);

protected:
    void markTransformDirty();
    // Children with z < 0, then draw(), then the others, all under `nodeToWorld`.
    void visitContent(Renderer& renderer, const AffineTransform& nodeToWorld);

private:
    void sortChildren() const;
    void detachChild(size_t index, bool cleanup);
    void cleanupSubtree();

    Vec2 position_;
    Vec2 anchor_;
    bool ignoreAnchorForPosition_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    Size contentSize_;
    bool visible_ = true;
    Color3B color_;
    uint8_t opacity_ = 255;

    Node* parent_ = nullptr;
    mutable std::vector<Ref<Node>> children_;
    mutable bool childrenDirty_ = false;
    int z_ = 0;
    int tag_ = -1;
    uint64_t arrival_ = 0;  // insertion order among siblings
    bool running_ = false;

    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;
};

}  // namespace engine
