// AnimationState.h — animations playing on numbered tracks, advanced by time.
//
// Each track has a current entry and a queue. setAnimation() replaces the current
// entry at once and drops the queue; addAnimation() queues after the last entry:
// with delay ≤ 0 the entry starts when the last one ends (a looping one: when the
// loop in progress completes), earlier by -delay; a positive delay counts seconds
// of the last entry's time. A non-looping entry holds its last pose until something
// replaces it.
//
// Mixing: when an entry gives way, the next one fades in over the mix duration set
// for that pair of animations (else the default, 0 unless set): the old one keeps
// playing underneath while the new one's weight grows from 0 to 1, and what only
// the old one keyed fades back to setup. With no mix time the properties the old
// entry keyed go back to setup at once, so the new animation starts clean. A
// cleared track keeps its last pose, but the next animation set on it replaces the
// cleared entry by the same rule, so "clear, then play" also starts clean. A
// track's alpha scales its weight; the lowest track blends from the setup pose,
// higher ones over what the tracks below posed.
//
// Events keyed in the animations are collected during apply() and handed out by
// takeEvents(), so listeners run after the pose is complete, never in the middle.
//
// Per frame: update(dt), apply(pose), pose.updateWorldTransform(), takeEvents().
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/skeleton/SkeletonAnimation.h"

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
    float alpha = 1;            // weight of the track's pose
    float mixDuration = 0, mixTime = 0;
    std::unique_ptr<TrackEntry> mixingFrom;   // the entry fading out under this one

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

    // Mix time when `to` replaces `from`; pairs without their own use the default.
    void setMix(const std::string& from, const std::string& to, float seconds);
    void setDefaultMix(float seconds) { defaultMix_ = seconds; }
    float mixFor(const SkeletonAnimation* from, const SkeletonAnimation* to) const;
    // Weight of a track (0..1); false for a track that plays nothing.
    bool setTrackAlpha(int track, float alpha);

    void setTimeScale(float scale) { timeScale_ = scale; }
    float timeScale() const { return timeScale_; }

    void update(float delta);
    void apply(SkeletonPose& pose);
    // The events fired by apply() since the last call, in firing order.
    std::vector<SkeletonEvent> takeEvents() { return std::exchange(events_, {}); }

    // Null when the track plays nothing.
    const TrackEntry* current(int track) const;
    int queuedCount(int track) const;

private:
    struct Track {
        std::unique_ptr<TrackEntry> current;
        std::deque<std::unique_ptr<TrackEntry>> queue;
        // The entry shown when the track was cleared: the pose it left stays until
        // another entry replaces it, which then hands it over as if it had been current.
        std::unique_ptr<TrackEntry> cleared;
        std::vector<const SkeletonAnimation*> givingWay;  // reset to setup on next apply
    };

    const SkeletonAnimation* lookUp(int track, const std::string& name) const;
    Track& trackAt(int track);
    std::unique_ptr<TrackEntry> makeEntry(const SkeletonAnimation* animation, bool loop) const;
    void replaceCurrent(Track& track, std::unique_ptr<TrackEntry> entry);
    void updateTrack(Track& track, float delta);
    void updateMix(Track& track, float delta);
    void applyMixing(SkeletonPose& pose, TrackEntry& cur, SkeletonBlend::From from);

    const SkeletonData& data_;
    std::vector<Track> tracks_;
    float timeScale_ = 1;
    float defaultMix_ = 0;
    std::map<std::pair<const SkeletonAnimation*, const SkeletonAnimation*>, float> mixes_;
    std::vector<SkeletonEvent> events_;
};

}  // namespace engine
