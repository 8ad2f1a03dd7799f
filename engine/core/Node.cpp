// Node.cpp — the scene-graph node.
//
// Transform: T(position [+ anchor offset when the anchor is ignored for position])
// · R(clockwise degrees) · S(scale x, y) · T(−anchor in points). So scaling and
// rotation pivot around the anchor, and a node that ignores its anchor for position
// is placed by its bottom-left corner.
//
// Removal never destroys a node in the middle of an update or a visit: the
// director keeps removed children alive until the frame is over. A node's timers
// and actions are keyed on its address and dropped by its destructor.
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/ActionRunner.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {
// One counter serves the whole process. addChild increments it before use, so the first child ever
// added gets 1 and 0 means never added. Adding a node again gives it a new, higher number, which
// puts it last among siblings of equal z.
uint64_t nextArrival = 0;
// Where a point lands when it cannot be mapped into a node: farther than any box.
constexpr Vec2 kNowhere{-1.0e9f, -1.0e9f};

Director& director() { return Director::instance(); }

// Whether `node` hangs in a scene (always a tree's root) that was on stage and has
// left it.
bool onSceneThatLeft(const Node* node) {
    while (node->parent()) node = node->parent();
    // The cast gives null when the root is not a Scene, so a subtree that hangs in no scene counts
    // as not having left.
    const auto* scene = dynamic_cast<const Scene*>(node);
    return scene && scene->hasLeftStage();
}
}  // namespace

Ref<Node> Node::create() { return makeRef<Node>(); }

Node::Node() = default;

// A child may outlive its parent through another Ref, so its back pointer is cleared before this
// memory goes. Timers and actions are dropped here because a later node could be allocated at the
// same address and would inherit them.
Node::~Node() {
    for (auto& child : children_) child->parent_ = nullptr;
    director().scheduler().unscheduleAll(this);
    if (ActionRunner* actions = director().actionRunner()) actions->removeAllFromTarget(this);
}

// --- transform ---------------------------------------------------------------------

void Node::markTransformDirty() { transformDirty_ = true; }

void Node::setPosition(Vec2 p) {
    if (position_ == p) return;
    position_ = p;
    markTransformDirty();
}

void Node::setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
void Node::setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

void Node::setAnchorPoint(Vec2 a) {
    if (anchor_ == a) return;
    anchor_ = a;
    markTransformDirty();
}

void Node::setIgnoreAnchorForPosition(bool ignore) {
    if (ignoreAnchorForPosition_ == ignore) return;
    ignoreAnchorForPosition_ = ignore;
    markTransformDirty();
}

void Node::setScale(float s) { setScale(s, s); }

void Node::setScale(float sx, float sy) {
    if (scaleX_ == sx && scaleY_ == sy) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScaleX(float sx) { setScale(sx, scaleY_); }
void Node::setScaleY(float sy) { setScale(scaleX_, sy); }

void Node::setRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    markTransformDirty();
}

// The size takes part in the transform because the anchor is a fraction of it: a resize moves the
// pivot in points.
void Node::setContentSize(Size s) {
    if (contentSize_ == s) return;
    contentSize_ = s;
    markTransformDirty();
}

// --- appearance --------------------------------------------------------------------

void Node::setVisible(bool v) { visible_ = v; }
void Node::setColor(Color3B c) { color_ = c; }
void Node::setOpacity(uint8_t o) { opacity_ = o; }

// --- tree --------------------------------------------------------------------------

void Node::addChild(const Ref<Node>& child, int z, int tag) {
    // Links the child fully (parent, z, tag, arrival, list entry) before onEnter runs, so an
    // override already finds itself in the tree. A tag of -1 leaves the tag the child already has.
    // On a parent that is off stage onEnter is put off until the parent's own.
    if (!child) {
        log("Node: addChild with a null child; ignored");
        return;
    }
    if (!ENGINE_REQUIRE(child->parent_ == nullptr && child.get() != this,
                        "addChild: the child already has a parent"))
        return;
    child->parent_ = this;
    child->z_ = z;
    if (tag != -1) child->tag_ = tag;
    child->arrival_ = ++nextArrival;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_ && !child->running_) child->onEnter();
}

void Node::detachChild(size_t index, bool cleanup) {
    // This reference keeps the child alive once the erase drops the parent's. The parent link is
    // cut before onExit, so during that call the child's parent() is already null. Erasing keeps
    // the remaining order, so no new sort is needed.
    Ref<Node> child = children_[index];
    children_.erase(children_.begin() + long(index));
    child->parent_ = nullptr;
    if (child->running_) child->onExit();
    if (cleanup) child->cleanupSubtree();
    director().releaseLater(child);
}

// Covers the whole subtree, since each descendant's timers and actions are registered under its
// own address. The loop runs over a copy, so a change to children_ on the way cannot invalidate
// it.
void Node::cleanupSubtree() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<Ref<Node>> kids = children_;
    for (auto& c : kids) c->cleanupSubtree();
}

void Node::removeChild(Node* child, bool cleanup) {
    // Null or a node that is not a direct child changes nothing.
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i].get() == child) {
            detachChild(i, cleanup);
            return;
        }
    }
}

// Removes at most one child: the first in drawing order if several share the tag.
void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = childByTag(tag)) removeChild(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    while (!children_.empty()) detachChild(children_.size() - 1, cleanup);
}

// Does nothing on a node without a parent.
void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::childByTag(int tag) const {
    // Looks at direct children only. As untagged nodes hold -1, asking for -1 finds the first
    // untagged child.
    for (const auto& c : children()) {
        if (c->tag_ == tag) return c.get();
    }
    return nullptr;
}

// Sorting waits until someone needs the order, so a run of addChild calls costs one sort. Arrival
// is compared explicitly because the present order is not enough: a node added first, moved from z
// 0 to 5 and back, must return ahead of its later siblings.
void Node::sortChildren() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Ref<Node>& l, const Ref<Node>& r) {
        if (l->z_ != r->z_) return l->z_ < r->z_;
        return l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

// This is the live list, not a copy: adding or removing a child while iterating over it
// invalidates the iteration. Callers that run foreign code in the loop copy it first.
const std::vector<Ref<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

void Node::setLocalZOrder(int z) {
    if (z_ == z) return;
    z_ = z;
    // The order is the parent's affair, so its flag is set and not this node's. Arrival stays as
    // it was.
    if (parent_) parent_->childrenDirty_ = true;
}

// --- geometry ----------------------------------------------------------------------

AffineTransform Node::nodeToParentTransform() const {
    if (!transformDirty_) return transform_;
    const double radians = double(rotation_) * std::numbers::pi / 180.0;
    const float cosR = float(std::cos(radians));
    const float sinR = float(std::sin(radians));
    const Vec2 anchorInPoints(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    Vec2 base = position_;
    if (ignoreAnchorForPosition_) base = base + anchorInPoints;

    // The translation is solved so that the anchor lands exactly on base. With size 100x50, anchor
    // (0.5, 0.5), position (200, 100) and no rotation or scale, the corner lands at (150, 75); if
    // the anchor is ignored, base becomes (250, 125) and the corner lands at (200, 100). A
    // rotation of 90 gives b = -1 and c = 1, so (1, 0) turns to (0, -1), which is clockwise with y
    // up.
    AffineTransform t;
    t.a = cosR * scaleX_;
    t.b = -sinR * scaleX_;
    t.c = sinR * scaleY_;
    t.d = cosR * scaleY_;
    t.tx = base.x - (t.a * anchorInPoints.x + t.c * anchorInPoints.y);
    t.ty = base.y - (t.b * anchorInPoints.x + t.d * anchorInPoints.y);
    transform_ = t;
    transformDirty_ = false;
    return transform_;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    // Each ancestor is applied after what lies below it, hence the parent on the left. The product
    // is not cached, so moving a parent needs no invalidation of its descendants.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform().concat(t);
    return t;
}

Rect Node::boundingBox() const {
    const AffineTransform t = nodeToParentTransform();
    // One empty side is enough to collapse both: a 100x0 node gives a 0x0 box at its transformed
    // corner.
    if (contentSize_.width <= 0 || contentSize_.height <= 0) {
        Vec2 corner = t.apply(Vec2());
        return Rect(corner.x, corner.y, 0, 0);
    }
    return t.applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

Vec2 Node::convertToNodeSpace(Vec2 world, bool* ok) const {
    auto inverse = nodeToWorldTransform().inverse();
    Vec2 local = inverse ? inverse->apply(world) : kNowhere;
    // An inverse can exist and still give an infinite or NaN result, for instance from a NaN
    // input, so the mapped point is checked as well.
    bool mapped = inverse && std::isfinite(local.x) && std::isfinite(local.y);
    if (ok) *ok = mapped;
    return mapped ? local : kNowhere;
}

// --- actions -----------------------------------------------------------------------

// The launch installs the runner (installActionManager); without one there is nothing
// to stop or count.
Action* Node::runAction(const Ref<Action>& action) {
    // Such an action would never advance: its node stays off stage for good.
    // (A node on stage is in no such scene, so the common case asks nothing.)
    ENGINE_REQUIRE(running_ || !onSceneThatLeft(this),
                   "runAction: the node is in a scene that has left the stage");
    // The check above only reports; its result is not used to return. The one below does return,
    // with null.
    ActionRunner* actions = director().actionRunner();
    if (!ENGINE_REQUIRE(actions != nullptr,
                        "runAction: no action runner; call installActionManager() at launch"))
        return nullptr;
    return actions->add(this, action, director().frameCount());
}

void Node::stopAllActions() {
    if (ActionRunner* actions = director().actionRunner()) actions->removeAllFromTarget(this);
}

void Node::stopAction(Action* action) {
    if (ActionRunner* actions = director().actionRunner()) actions->remove(action);
}

void Node::stopActionByTag(int tag) {
    if (ActionRunner* actions = director().actionRunner()) actions->removeByTag(this, tag);
}

int Node::numberOfRunningActions() const {
    const ActionRunner* actions = director().actionRunner();
    return actions ? actions->runningCount(this) : 0;
}

// --- timers ------------------------------------------------------------------------

void Node::scheduleOnce(TimerCallback cb, double delay, const std::string& key) {
    director().scheduler().scheduleOnce(this, std::move(cb), delay, key, director().frameCount());
}

void Node::schedule(TimerCallback cb, double interval, const std::string& key) {
    director().scheduler().schedule(this, std::move(cb), interval, key, director().frameCount());
}

void Node::scheduleUpdate(TimerCallback cb, const std::string& key) {
    director().scheduler().scheduleUpdate(this, std::move(cb), key, director().frameCount());
}

void Node::unschedule(const std::string& key) { director().scheduler().unschedule(this, key); }

void Node::unscheduleAllCallbacks() { director().scheduler().unscheduleAll(this); }

bool Node::isScheduled(const std::string& key) const {
    return director().scheduler().isScheduled(this, key);
}

// --- stage -------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so a child added by one of their onEnter calls enters at once
    // through addChild. The loop skips children that have since been removed or are already
    // running.
    running_ = true;
    std::vector<Ref<Node>> kids = children();  // an onEnter may change the tree
    for (auto& c : kids) {
        if (c->parent_ == this && !c->running_) c->onEnter();
    }
}

void Node::onExit() {
    // Cleared first, so a child added while the others exit is not sent on stage.
    running_ = false;
    std::vector<Ref<Node>> kids = children();
    for (auto& c : kids) {
        if (c->parent_ == this && c->running_) c->onExit();
    }
}

Scene* Node::scene() const {
    const Node* root = this;
    while (root->parent_) root = root->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- drawing -----------------------------------------------------------------------

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // Hiding a node hides its whole subtree, because the children are reached only from here.
    if (!visible_) return;
    visitContent(renderer, parentToWorld.concat(nodeToParentTransform()));
}

void Node::visitContent(Renderer& renderer, const AffineTransform& nodeToWorld) {
    // The split at z 0 relies on sorted children. With z values -1, 0 and 2, the first loop stops
    // at index 1, this node draws, and the second loop goes on from that same index.
    sortChildren();
    size_t i = 0;
    // Index walk with a held reference: a draw may not remove nodes, but if one
    // does, nothing dangles.
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) {
        Ref<Node> child = children_[i];
        child->visit(renderer, nodeToWorld);
    }
    draw(renderer, nodeToWorld);
    for (; i < children_.size(); ++i) {
        Ref<Node> child = children_[i];
        child->visit(renderer, nodeToWorld);
    }
}

// A plain node has no content of its own; it only groups and places its children.
void Node::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    (void)renderer;
    (void)nodeToWorld;
}

}  // namespace engine
