// ActionFactories.cpp — the public constructors of Actions.h.
//
// A null step or part (a caller's mistake) is dropped with a log line rather than
// crashing the frame later; a null action to repeat or ease becomes an empty delay.
#include <algorithm>

#include "engine/actions/Actions.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/Easing.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// A negative (or not-a-number) duration is a programmer's mistake; it runs as 0.
double validDuration(double seconds) {
    ENGINE_REQUIRE(seconds >= 0, "an action with a negative duration");
    // Written as a test for greater than zero because every comparison with not-a-number is false,
    // so that value also ends up as 0.
    return seconds > 0 ? seconds : 0;
}

std::vector<ActionRef> withoutNulls(std::vector<ActionRef> list, const char* what) {
    // Moves the kept actions forward without changing their order: {a, null, b} becomes {a, b}
    // plus one leftover slot, which is counted for the log and then erased. A list of nothing but
    // nulls comes back empty.
    auto firstNull = std::remove(list.begin(), list.end(), ActionRef());
    if (firstNull != list.end()) {
        engine::log("%s: ignoring %d missing action(s)", what, static_cast<int>(list.end() - firstNull));
        list.erase(firstNull, list.end());
    }
    return list;
}

ActionRef orEmpty(const ActionRef& action, const char* what) {
    if (action) return action;
    engine::log("%s: missing action, nothing to run", what);
    return makeRef<DelayAction>(0.0);
}

}  // namespace

// Each timed factory passes its duration through validDuration, so the action classes receive zero
// or more.
ActionRef Delay(double seconds) { return makeRef<DelayAction>(validDuration(seconds)); }
ActionRef MoveTo(double seconds, Vec2 position) {
    return makeRef<MoveToAction>(validDuration(seconds), position);
}
ActionRef MoveBy(double seconds, Vec2 delta) { return makeRef<MoveByAction>(validDuration(seconds), delta); }
// Uniform scaling goes through the two-axis overload, which checks the duration.
ActionRef ScaleTo(double seconds, float scale) { return ScaleTo(seconds, scale, scale); }
ActionRef ScaleTo(double seconds, float scaleX, float scaleY) {
    return makeRef<ScaleToAction>(validDuration(seconds), scaleX, scaleY);
}
ActionRef RotateTo(double seconds, float degrees) {
    return makeRef<RotateToAction>(validDuration(seconds), degrees);
}
ActionRef RotateBy(double seconds, float degrees) {
    return makeRef<RotateByAction>(validDuration(seconds), degrees);
}
ActionRef FadeTo(double seconds, uint8_t opacity) {
    return makeRef<FadeToAction>(validDuration(seconds), opacity);
}
// Only the duration is checked here; height and jumps are handed on as given.
ActionRef JumpBy(double seconds, Vec2 delta, float height, int jumps) {
    return makeRef<JumpByAction>(validDuration(seconds), delta, height, jumps);
}

ActionRef Show() { return makeRef<VisibilityAction>(true); }
ActionRef Hide() { return makeRef<VisibilityAction>(false); }
ActionRef CallFunc(std::function<void()> fn) { return makeRef<CallFuncAction>(std::move(fn)); }

ActionRef Sequence(std::vector<ActionRef> steps) {
    // The list is taken by value and moved through, so the caller's references are not copied a
    // second time.
    return makeRef<SequenceAction>(withoutNulls(std::move(steps), "Sequence"));
}
ActionRef Spawn(std::vector<ActionRef> parts) {
    return makeRef<SpawnAction>(withoutNulls(std::move(parts), "Spawn"));
}
ActionRef Repeat(const ActionRef& action, uint32_t times) {
    return makeRef<RepeatAction>(orEmpty(action, "Repeat"), times);
}
// Returns a plain Action, not an ActionRef: it has no known duration, so the type system keeps it
// out of Sequence, Spawn, Repeat and the easings.
Ref<Action> RepeatForever(const ActionRef& action) {
    return makeRef<RepeatForeverAction>(orEmpty(action, "RepeatForever"));
}

ActionRef EaseElasticOut(const ActionRef& action, float period) {
    // The period is captured by value because the action keeps the curve long after this call has
    // returned.
    return makeRef<EaseAction>(orEmpty(action, "EaseElasticOut"),
                               [period](float t) { return easing::elasticOut(t, period); });
}
ActionRef EaseBounceOut(const ActionRef& action) {
    return makeRef<EaseAction>(orEmpty(action, "EaseBounceOut"), easing::bounceOut);
}
ActionRef EaseBackInOut(const ActionRef& action) {
    return makeRef<EaseAction>(orEmpty(action, "EaseBackInOut"), easing::backInOut);
}

}  // namespace engine
