// SkeletonAnimation.cpp — applies all timelines at one time.
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>

namespace engine {

void SkeletonAnimation::addTimeline(std::unique_ptr<SkeletonTimeline> timeline) {
    extendDuration(timeline->lastTime());
    timelines_.push_back(std::move(timeline));
}

void SkeletonAnimation::extendDuration(float time) { duration_ = std::max(duration_, time); }

void SkeletonAnimation::apply(SkeletonPose& pose, float time) const {
    for (const auto& t : timelines_) t->apply(pose, time);
}

void SkeletonAnimation::resetToSetup(SkeletonPose& pose) const {
    for (const auto& t : timelines_) t->resetToSetup(pose);
}

}  // namespace engine
