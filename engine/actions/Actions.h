// Module actions (engine/actions; in the README's module table).
// Timed changes of nodes: the actions, their easings and the action manager that runs
// them in frame step 2.
// May use: core and base.
//
// Actions.h — timed changes of a node's properties.
//
// Interval actions take a duration in seconds; instant ones complete in the frame
// they start. "To" actions take their start value when the step begins. Opacity is
// an integer 0..255 and fades land exactly on their target. A zero-duration step
// completes in the frame it starts, so a cycle of instant steps and one timed step
// never loses time; a Repeat whose cycle lasts 0 s does not spin forever in a frame.
// Actions advance in the order they were started; a later one wins a property both set.
//
// Start values are taken in startWithTarget: by Node::runAction for an action run on
// its own, and by a composite at the moment it begins that step (a Sequence begins a
// step in the same step() call that finished the one before). The two relative moves,
// MoveBy and JumpBy, stack: each adds its own change on top of whatever else moved
// the node since its previous frame, so a bird can dip while it crosses the sky.
// Every other action sets its property outright.
//
// Time: step(dt) means dt seconds of engine time passed. A step is reached when its
// accumulated time is within 1e-6 s of its duration, so 0.5 s at 1/60 s is exactly
// 30 frames; the surplus is handed on (overflow()) so cycles never drift. A Repeat or
// RepeatForever runs at most one cycle per step() when a cycle consumes no time, and
// restarts its child in place: no allocation per cycle, counts up to 2^32 - 1.
//
// Easings wrap an action and feed it eased fractions through update(t). Wrapping a
// composite drives it forward to the eased time; it never runs backwards.
//
// Opacity is rounded to the nearest integer on the way and is exactly the target at
// the end. RotateTo turns by the shorter arc (+180 when both are equally short) and
// ends at start + arc, an angle equivalent to the target (a zero-duration RotateTo
// sets the target as written).
//
// An action object drives one node at a time and keeps its progress inside: build a
// fresh one (the factories below) for every node and every place in a composite.
// A null step handed to a factory is logged and left out.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Node;

// Gives the director the action manager that runs every node's actions (frame step 2).
// Called once at launch, before the first scene; calling it again keeps the manager.
// Without it Node::runAction is a programmer error.
void installActionManager();

class Action : public RefCounted {
public:
    Action() = default;
    ~Action() override = default;
    virtual void startWithTarget(Node* target);
    // Advances by dt seconds (engine time). Leftover time of a finished step is
    // returned to composites through `overflow()`.
    virtual void step(double dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action is removed before it completes. A composite stops its
    // running children; a stopped composite stops advancing even inside a step().
    virtual void stop();
    bool isStopped() const { return stopped_; }
    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int t) { tag_ = t; }

protected:
    Node* target_ = nullptr;
    int tag_ = -1;
    bool stopped_ = false;
};

// An action with a known duration (possibly 0). update(t) sets the state at
// fraction t in [0, 1].
class FiniteTimeAction : public Action {
public:
    double duration() const { return duration_; }
    virtual void update(float t) = 0;
    // Unused time after completion within the last step(), in seconds.
    double overflow() const { return overflow_; }
    void step(double dt) override;
    bool isDone() const override;
    void startWithTarget(Node* target) override;
    double elapsed() const { return elapsed_; }

protected:
    explicit FiniteTimeAction(double duration) : duration_(duration) {}
    double duration_ = 0;
    double elapsed_ = 0;
    double overflow_ = 0;
    bool done_ = false;
};

using ActionRef = Ref<FiniteTimeAction>;

// Reached-ness tolerance of every timed step, in seconds.
inline constexpr double kActionTimeTolerance = 1e-6;

// --- interval actions -----------------------------------------------------------
ActionRef Delay(double seconds);
ActionRef MoveTo(double seconds, Vec2 position);
ActionRef MoveBy(double seconds, Vec2 delta);
ActionRef ScaleTo(double seconds, float scale);
ActionRef ScaleTo(double seconds, float scaleX, float scaleY);
ActionRef RotateTo(double seconds, float degrees);   // the shorter way round
ActionRef RotateBy(double seconds, float degrees);
ActionRef FadeTo(double seconds, uint8_t opacity);
ActionRef JumpBy(double seconds, Vec2 delta, float height, int jumps);

// --- instant actions ------------------------------------------------------------
ActionRef Show();
ActionRef Hide();
ActionRef CallFunc(std::function<void()> fn);

// --- composites -----------------------------------------------------------------
ActionRef Sequence(std::vector<ActionRef> steps);
ActionRef Spawn(std::vector<ActionRef> parts);       // lasts as long as its longest part
ActionRef Repeat(const ActionRef& action, uint32_t times);
Ref<Action> RepeatForever(const ActionRef& action);

// --- easings (wrap an interval action) -----------------------------------------
ActionRef EaseElasticOut(const ActionRef& action, float period = 0.3f);
ActionRef EaseBounceOut(const ActionRef& action);
ActionRef EaseBackInOut(const ActionRef& action);

// Pure easing curves of t in [0, 1], exposed for tests.
namespace easing {
float elasticOut(float t, float period);
float bounceOut(float t);
float backInOut(float t);
}  // namespace easing

}  // namespace engine
