// SkeletonAnimation.cpp — applies all timelines at one time; fires events.
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

#include "engine/skeleton/SkeletonPose.h"

namespace engine {

// Holds an animation's timelines and plays them on a pose in the order they were added. Events and
// physics resets are kept apart from the timelines, because they fire once when playback passes
// them; both go through passedKeys, which needs the previous time as well as the current one.
// Everything added also stretches the duration, which passedKeys uses as the end of a loop.
void SkeletonAnimation::addTimeline(std::unique_ptr<SkeletonTimeline> timeline) {
    extendDuration(timeline->lastTime());
    const uint64_t property = timeline->property();
    // Inserted in sorted position, since keys() does a binary search; the list is therefore not
    // parallel to timelines_.
    properties_.insert(std::lower_bound(properties_.begin(), properties_.end(), property), property);
    timelines_.push_back(std::move(timeline));
}

void SkeletonAnimation::addEvent(SkeletonEvent event) {
    extendDuration(event.time);
    events_.push_back(std::move(event));
}

void SkeletonAnimation::extendDuration(float time) { duration_ = std::max(duration_, time); }

bool SkeletonAnimation::keys(uint64_t property) const {
    return std::binary_search(properties_.begin(), properties_.end(), property);
}

void SkeletonAnimation::apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const {
    for (const auto& t : timelines_) t->apply(pose, time, blend);
}

void SkeletonAnimation::resetToSetup(SkeletonPose& pose, float alpha) const {
    for (const auto& t : timelines_) t->resetToSetup(pose, alpha);
}

// Used between two animations: a property that both key is left alone, so the next animation takes
// over from its present value without a jump to setup.
void SkeletonAnimation::resetWhatIsNotIn(const SkeletonAnimation& next, SkeletonPose& pose,
                                         float alpha) const {
    for (const auto& t : timelines_)
        if (!next.keys(t->property())) t->resetToSetup(pose, alpha);
}

namespace {
// Calls `fire` with each item whose time is in (lastTime, time], or, when a loop
// wrapped (lastTime > time), in (lastTime, duration] and then [0, time].
template <class Items, class TimeOf, class Fire>
void passedKeys(const Items& items, float lastTime, float time, bool looped, float duration,
                TimeOf timeOf, Fire fire) {
    const auto pass = [&](float after, float upTo, bool includeStart) {
        for (const auto& item : items) {
            const float t = timeOf(item);
            const bool started = includeStart ? t >= after : t > after;
            if (started && t <= upTo) fire(item);
        }
    };
    // With a duration of 2, going from 1.8 to 0.3 passes keys in (1.8, 2] and then in [0, 0.3]; a
    // key at exactly 0 fires on the wrap.
    if (looped && lastTime > time) {
        pass(lastTime, duration, false);
        pass(0, time, true);
        return;
    }
    // Equal times give an empty range, so nothing fires twice.
    pass(lastTime, time, false);
}
}  // namespace

void SkeletonAnimation::collectEvents(float lastTime, float time, bool looped,
                                      std::vector<SkeletonEvent>& out) const {
    passedKeys(
        events_, lastTime, time, looped, duration_, [](const SkeletonEvent& e) { return e.time; },
        [&](const SkeletonEvent& e) { out.push_back(e); });
}

void SkeletonAnimation::addPhysicsReset(float time, int constraint) {
    extendDuration(time);
    physicsResets_.emplace_back(time, constraint);
}

void SkeletonAnimation::applyPhysicsResets(float lastTime, float time, bool looped,
                                           SkeletonPose& pose) const {
    if (physicsResets_.empty()) return;
    passedKeys(
        physicsResets_, lastTime, time, looped, duration_, [](const auto& r) { return r.first; },
        [&](const auto& r) { pose.resetPhysics(r.second); });
}

}  // namespace engine
