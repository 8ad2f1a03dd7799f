// AnimationState.cpp — track timing: delays, queue hand-over, loop and hold.
//
// The hand-over test uses the entry's time at its previous apply (trackLast), not
// the time after this update: the frame that reaches the end still shows the end
// pose, and the next entry starts one update later with the overshoot carried into
// its own time, so no time is lost or doubled across the switch. The test allows a
// hair of slack: sixty float steps of 1/60 s sum to just under 1 s, and without
// it a queued entry would start one frame late at exactly such an end.
#include "engine/skeleton/AnimationState.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/Log.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonPose.h"

namespace engine {

namespace {
constexpr float kHandOverSlack = 1e-5f;   // seconds
}  // namespace

float TrackEntry::duration() const { return animation ? animation->duration() : 0; }

float TrackEntry::animationTime() const {
    const float d = duration();
    if (loop) return d == 0 ? 0 : std::fmod(trackTime, d);
    return std::min(trackTime, d);
}

const SkeletonAnimation* AnimationState::lookUp(int track, const std::string& name) const {
    if (track < 0 || track >= kMaxTracks) {
        log("Skeleton: track %d is out of range 0..%d; '%s' not played", track, kMaxTracks - 1,
            name.c_str());
        return nullptr;
    }
    const SkeletonAnimation* animation = data_.findAnimation(name);
    if (!animation) log("Skeleton: no animation named '%s'", name.c_str());
    return animation;
}

AnimationState::Track& AnimationState::trackAt(int track) {
    if (size_t(track) >= tracks_.size()) tracks_.resize(size_t(track) + 1);
    return tracks_[size_t(track)];
}

std::unique_ptr<TrackEntry> AnimationState::makeEntry(const SkeletonAnimation* animation,
                                                      bool loop) const {
    auto entry = std::make_unique<TrackEntry>();
    entry->animation = animation;
    entry->loop = loop;
    return entry;
}

void AnimationState::replaceCurrent(Track& track, std::unique_ptr<TrackEntry> entry) {
    // An entry that was never shown leaves nothing behind to undo.
    if (track.current && track.current->wasApplied()) track.givingWay = track.current->animation;
    track.current = std::move(entry);
}

TrackEntry* AnimationState::setAnimation(int track, const std::string& name, bool loop) {
    const SkeletonAnimation* animation = lookUp(track, name);
    if (!animation) return nullptr;
    Track& t = trackAt(track);
    t.queue.clear();
    replaceCurrent(t, makeEntry(animation, loop));
    return t.current.get();
}

TrackEntry* AnimationState::addAnimation(int track, const std::string& name, bool loop,
                                         float delay) {
    const SkeletonAnimation* animation = lookUp(track, name);
    if (!animation) return nullptr;
    Track& t = trackAt(track);
    auto entry = makeEntry(animation, loop);
    if (!t.current) {
        entry->delay = std::max(0.0f, delay);
        replaceCurrent(t, std::move(entry));
        return t.current.get();
    }
    const TrackEntry& last = t.queue.empty() ? *t.current : *t.queue.back();
    if (delay <= 0) {
        const float d = last.duration();
        if (d == 0) delay = last.trackTime;
        else if (last.loop) delay += d * (1 + std::floor(last.trackTime / d));
        else delay += std::max(d, last.trackTime);
    }
    entry->delay = delay;
    t.queue.push_back(std::move(entry));
    return t.queue.back().get();
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size()) return;
    tracks_[size_t(track)] = Track();
}

void AnimationState::clearTracks() { tracks_.clear(); }

void AnimationState::update(float delta) {
    delta *= timeScale_;
    for (Track& t : tracks_) updateTrack(t, delta);
}

void AnimationState::updateTrack(Track& track, float delta) {
    TrackEntry* cur = track.current.get();
    if (!cur) return;
    cur->animationLast = cur->nextAnimationLast;
    cur->trackLast = cur->nextTrackLast;
    float step = delta * cur->timeScale;
    if (cur->delay > 0) {
        cur->delay -= step;
        if (cur->delay > 0) return;
        step = -cur->delay;
        cur->delay = 0;
    }
    if (!track.queue.empty()) {
        TrackEntry& next = *track.queue.front();
        const float over = cur->trackLast - next.delay;
        if (over >= -kHandOverSlack) {
            next.delay = 0;
            next.trackTime += cur->timeScale == 0 ? 0 : (over / cur->timeScale + delta) * next.timeScale;
            auto promoted = std::move(track.queue.front());
            track.queue.pop_front();
            replaceCurrent(track, std::move(promoted));
            return;
        }
    }
    cur->trackTime += step;
}

void AnimationState::apply(SkeletonPose& pose) {
    for (Track& t : tracks_) {
        TrackEntry* cur = t.current.get();
        if (!cur || cur->delay > 0) continue;
        if (t.givingWay) {
            t.givingWay->resetToSetup(pose);
            t.givingWay = nullptr;
        }
        const float time = cur->animationTime();
        cur->animation->apply(pose, time);
        cur->nextAnimationLast = time;
        cur->nextTrackLast = cur->trackTime;
    }
}

const TrackEntry* AnimationState::current(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return nullptr;
    return tracks_[size_t(track)].current.get();
}

int AnimationState::queuedCount(int track) const {
    if (track < 0 || size_t(track) >= tracks_.size()) return 0;
    return int(tracks_[size_t(track)].queue.size());
}

}  // namespace engine
