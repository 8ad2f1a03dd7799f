// SkeletonAnimation.h — a named set of timelines, its user events and its duration.
//
// Duration is the time of the last key over every timeline, including keys of
// timelines the runtime does not play, so loops run as long as in the editor.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonTimeline.h"

namespace engine {

// A user event as fired: the definition's payloads, overridden by the key's.
struct SkeletonEvent {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    float volume = 1, balance = 0;
    float time = 0;             // the key's time in the animation
    int track = 0;              // set when fired
};

class SkeletonAnimation {
public:
    explicit SkeletonAnimation(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    float duration() const { return duration_; }

    void addTimeline(std::unique_ptr<SkeletonTimeline> timeline);
    // Keys must come in time order.
    void addEvent(SkeletonEvent event);
    // Keys that are read but not played still stretch the duration.
    void extendDuration(float time);

    void apply(SkeletonPose& pose, float time, const SkeletonBlend& blend = {}) const;
    void resetToSetup(SkeletonPose& pose, float alpha = 1) const;
    // Moves what this animation keys and `next` does not back towards setup.
    void resetWhatIsNotIn(const SkeletonAnimation& next, SkeletonPose& pose, float alpha) const;
    // Appends the events with lastTime < key time ≤ time; when a loop wrapped
    // (lastTime > time) those after lastTime to the end, then those from 0 to time.
    void collectEvents(float lastTime, float time, bool looped, std::vector<SkeletonEvent>& out) const;
    // Physics reset keys (4.2): `constraint` -1 resets every physics constraint.
    // Keys must come in time order. They fire as events do and put the springs at rest.
    void addPhysicsReset(float time, int constraint);
    void applyPhysicsResets(float lastTime, float time, bool looped, SkeletonPose& pose) const;
    int timelineCount() const { return int(timelines_.size()); }
    bool keys(uint64_t property) const;

private:
    std::string name_;
    float duration_ = 0;
    std::vector<std::unique_ptr<SkeletonTimeline>> timelines_;
    std::vector<uint64_t> properties_;   // sorted
    std::vector<SkeletonEvent> events_;
    std::vector<std::pair<float, int>> physicsResets_;  // time, constraint
};

}  // namespace engine
