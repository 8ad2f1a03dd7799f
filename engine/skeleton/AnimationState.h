// AnimationState.h — animations playing on numbered tracks, advanced by time.
//
// Each track has a current entry and a queue. setAnimation() replaces the current
// entry at once and drops the queue; addAnimation() queues after the last entry:
// with delay ≤ 0 the entry starts when the last one ends (a looping one: when the
// loop in progress completes), earlier by -delay; a positive delay counts seconds
// of the last entry's time. A non-looping entry holds its last pose until something
// replaces it. Mixing lasts 0 s: when an entry gives way, the properties it keyed
// go back to setup for the next apply, so the new animation starts clean.
//
// Per frame: update(dt), apply(pose), pose.updateWorldTransform().
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SkeletonAnimation;
class SkeletonData;
class SkeletonPose;

struct TrackEntry {
    const SkeletonAnimation* animation = nullptr;
    bool loop = false;
    float delay = 0;            // seconds of the previous entry's time still to wait
    float trackTime = 0;        // seconds since the entry became current
    float timeScale = 1;
    float animationLast = -1, nextAnimationLast = -1;
    float trackLast = -1, nextTrackLast = -1;

    // The time the animation is posed at (loops wrap, the end holds).
    float animationTime() const;
    float duration() const;
    bool wasApplied() const { return nextTrackLast >= 0; }
};

class AnimationState {
public:
    static constexpr int kMaxTracks = 16;

    explicit AnimationState(const SkeletonData& data) : data_(data) {}

    // Null (one log line, nothing changes) for an unknown name or a bad track.
    TrackEntry* setAnimation(int track, const std::string& name, bool loop);
    TrackEntry* addAnimation(int track, const std::string& name, bool loop, float delay);
    void clearTracks();
    void clearTrack(int track);

    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

    void update(float delta);
    void apply(SkeletonPose& pose);

    // Null when the track plays nothing.
    const TrackEntry* current(int track) const;
    int queuedCount(int track) const;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
        const SkeletonAnimation* givingWay = nullptr;   // reset to setup on next apply
    };

    const SkeletonAnimation* lookUp(int track, const std::string& name) const;
    Track& trackAt(int track);
    std::unique_ptr<TrackEntry> makeEntry(const SkeletonAnimation* animation, bool loop) const;
    void replaceCurrent(Track& track, std::unique_ptr<TrackEntry> entry);
    void updateTrack(Track& track, float delta);

    const SkeletonData& data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
};

}  // namespace engine
