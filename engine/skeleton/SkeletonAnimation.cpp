// SkeletonAnimation.cpp — applies all timelines at one time; fires events.
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

namespace engine {

void SkeletonAnimation::addTimeline(std::unique_ptr<SkeletonTimeline> timeline) {
    extendDuration(timeline->lastTime());
    const uint64_t property = timeline->property();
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

void SkeletonAnimation::resetWhatIsNotIn(const SkeletonAnimation& next, SkeletonPose& pose,
                                         float alpha) const {
    for (const auto& t : timelines_)
        if (!next.keys(t->property())) t->resetToSetup(pose, alpha);
}

void SkeletonAnimation::collectEvents(float lastTime, float time, bool looped,
                                      std::vector<SkeletonEvent>& out) const {
    const auto fire = [&](float after, float upTo, bool includeStart) {
        for (const SkeletonEvent& e : events_) {
            const bool started = includeStart ? e.time >= after : e.time > after;
            if (started && e.time <= upTo) out.push_back(e);
        }
    };
    if (looped && lastTime > time) {
        fire(lastTime, duration_, false);
        fire(0, time, true);
        return;
    }
    fire(lastTime, time, false);
}

}  // namespace engine
