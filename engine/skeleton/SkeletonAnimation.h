// SkeletonAnimation.h — a named set of timelines and its duration.
//
// Duration is the time of the last key over every timeline, including the keys the
// runtime does not play (events, deform), so loops run as long as in the editor.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonTimeline.h"

namespace engine {

class SkeletonAnimation {
public:
    explicit SkeletonAnimation(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    float duration() const { return duration_; }

    void addTimeline(std::unique_ptr<SkeletonTimeline> timeline);
    // Keys that are read but not played still stretch the duration.
    void extendDuration(float time);

    void apply(SkeletonPose& pose, float time) const;
    void resetToSetup(SkeletonPose& pose) const;
    int timelineCount() const { return int(timelines_.size()); }

private:
    std::string name_;
    float duration_ = 0;
    std::vector<std::unique_ptr<SkeletonTimeline>> timelines_;
};

}  // namespace engine
