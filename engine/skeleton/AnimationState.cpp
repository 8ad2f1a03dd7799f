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

void AnimationState::setMix(const std::string& from, const std::string& to, float seconds) {
    const SkeletonAnimation* a = data_.findAnimation(from);
    const SkeletonAnimation* b = data_.findAnimation(to);
    if (!a || !b) {
        log("Skeleton: no animation named '%s'; mix time not set", (a ? to : from).c_str());
        return;
    }
    mixes_[{a, b}] = std::max(0.0f, seconds);
}

float AnimationState::mixFor(const SkeletonAnimation* from, const SkeletonAnimation* to) const {
    const auto it = mixes_.find({from, to});
    return it == mixes_.end() ? defaultMix_ : it->second;
}

bool AnimationState::setTrackAlpha(int track, float alpha) {
    if (track < 0 || size_t(track) >= tracks_.size() || !tracks_[size_t(track)].current) return false;
    tracks_[size_t(track)].current->alpha = std::clamp(alpha, 0.0f, 1.0f);
    return true;
}

void AnimationState::replaceCurrent(Track& track, std::unique_ptr<TrackEntry> entry) {
    std::unique_ptr<TrackEntry> old = std::move(track.current);
    if (old)
        entry->alpha = old->alpha;  // the weight belongs to the track
    else
        old = std::move(track.cleared);
    track.cleared.reset();
    track.current = std::move(entry);
    // An entry that was never shown leaves nothing behind to undo.
    if (!old || !old->wasApplied()) return;
    const float mix = mixFor(old->animation, track.current->animation);
    if (mix <= 0) {
        track.givingWay.push_back(old->animation);
        if (old->mixingFrom) track.givingWay.push_back(old->mixingFrom->animation);
        return;
    }
    // An entry replaced mid-mix hands its own fading entry over to setup at once.
    if (old->mixingFrom) track.givingWay.push_back(old->mixingFrom->animation);
    old->mixingFrom.reset();
    track.current->mixDuration = mix;
    track.current->mixTime = 0;
    track.current->mixingFrom = std::move(old);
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
        else {
            if (last.loop) delay += d * (1 + std::floor(last.trackTime / d));
            else delay += std::max(d, last.trackTime);
            // The crossfade ends, rather than starts, when the last entry does.
            delay -= mixFor(last.animation, animation);
        }
    }
    entry->delay = delay;
    t.queue.push_back(std::move(entry));
    return t.queue.back().get();
}

void AnimationState::clearTrack(int track) {
    if (track < 0 || size_t(track) >= tracks_.size()) return;
    Track& t = tracks_[size_t(track)];
    // What stays on screen is the last entry shown (or one cleared before it).
    std::unique_ptr<TrackEntry> shown = std::move(t.current);
    if (!shown || !shown->wasApplied()) shown = std::move(t.cleared);
    std::vector<const SkeletonAnimation*> givingWay = std::move(t.givingWay);
    t = Track();
    t.cleared = std::move(shown);
    t.givingWay = std::move(givingWay);
}

void AnimationState::clearTracks() {
    for (size_t i = 0; i < tracks_.size(); ++i) clearTrack(int(i));
}

void AnimationState::update(float delta) {
    delta *= timeScale_;
    for (Track& t : tracks_) updateTrack(t, delta);
}

void AnimationState::updateMix(Track& track, float delta) {
    TrackEntry* cur = track.current.get();
    TrackEntry* from = cur->mixingFrom.get();
    if (!from) return;
    if (cur->mixTime >= cur->mixDuration && cur->wasApplied()) {
        // Fully faded in at the last apply: the old entry's leftovers go to setup.
        track.givingWay.push_back(from->animation);
        cur->mixingFrom.reset();
        return;
    }
    from->animationLast = from->nextAnimationLast;
    from->trackLast = from->nextTrackLast;
    from->trackTime += delta * from->timeScale;
    cur->mixTime += delta;
}

void AnimationState::updateTrack(Track& track, float delta) {
    TrackEntry* cur = track.current.get();
    if (!cur) return;
    updateMix(track, delta);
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
            // The fade runs on the same clock as the entry, overshoot included.
            if (track.current->mixingFrom) track.current->mixTime = track.current->trackTime;
            return;
        }
    }
    cur->trackTime += step;
}

void AnimationState::apply(SkeletonPose& pose) {
    bool first = true;
    for (size_t index = 0; index < tracks_.size(); ++index) {
        Track& t = tracks_[index];
        TrackEntry* cur = t.current.get();
        if (!cur || cur->delay > 0) continue;
        for (const SkeletonAnimation* old : t.givingWay) old->resetToSetup(pose);
        t.givingWay.clear();
        const SkeletonBlend::From from = first ? SkeletonBlend::From::Setup : SkeletonBlend::From::Current;
        first = false;
        const float time = cur->animationTime();
        if (cur->mixingFrom) applyMixing(pose, *cur, from);
        else cur->animation->apply(pose, time, {cur->alpha, from, true});
        const size_t firstEvent = events_.size();
        cur->animation->collectEvents(cur->animationLast, time, cur->loop, events_);
        cur->animation->applyPhysicsResets(cur->animationLast, time, cur->loop, pose);
        for (size_t e = firstEvent; e < events_.size(); ++e) events_[e].track = int(index);
        cur->nextAnimationLast = time;
        cur->nextTrackLast = cur->trackTime;
    }
}

void AnimationState::applyMixing(SkeletonPose& pose, TrackEntry& cur, SkeletonBlend::From from) {
    TrackEntry& old = *cur.mixingFrom;
    const float weight = cur.mixDuration > 0 ? std::min(1.0f, cur.mixTime / cur.mixDuration) : 1;
    // On the lowest track both poses start from setup, so what only the new entry
    // keys grows from its setup value rather than from last frame's.
    if (from == SkeletonBlend::From::Setup) cur.animation->resetToSetup(pose);
    const float oldTime = old.animationTime();
    old.animation->apply(pose, oldTime, {old.alpha, from, false});
    old.animation->resetWhatIsNotIn(*cur.animation, pose, weight);
    cur.animation->apply(pose, cur.animationTime(), {weight * cur.alpha, SkeletonBlend::From::Current, true});
    old.nextAnimationLast = oldTime;
    old.nextTrackLast = old.trackTime;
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
