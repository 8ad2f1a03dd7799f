// SequenceTimeline.h — which frame of a sequence attachment a slot shows.
//
// A key starts a mode at a frame: hold it, play once, loop, or ping-pong (each also
// in reverse), one frame every `delay` seconds; stepped, like attachment keys.
#pragma once

#include <vector>

#include "engine/skeleton/SkeletonTimeline.h"

namespace engine {

struct SkeletonAttachment;

class SequenceTimeline : public SkeletonTimeline {
public:
    enum class Mode { Hold, Once, Loop, PingPong, OnceReverse, LoopReverse, PingPongReverse };
    SequenceTimeline(int slot, const SkeletonAttachment* attachment) : slot_(slot), attachment_(attachment) {}
    void addKey(float time, Mode mode, int index, float delay);

    using SkeletonTimeline::apply;
    using SkeletonTimeline::resetToSetup;
    void apply(SkeletonPose& pose, float time, const SkeletonBlend& blend) const override;
    void resetToSetup(SkeletonPose& pose, float alpha) const override;
    float lastTime() const override { return keys_.empty() ? 0 : keys_.back().time; }
    uint64_t property() const override { return propertyOf(Kind::Sequence, slot_, 0); }

    // Frame shown `elapsed` seconds after a key (exposed for tests).
    static int frameAt(Mode mode, int index, float delay, float elapsed, int count);

private:
    struct Key {
        float time;
        Mode mode;
        int index;
        float delay;
    };
    int slot_;
    const SkeletonAttachment* attachment_;
    std::vector<Key> keys_;
};

}  // namespace engine
