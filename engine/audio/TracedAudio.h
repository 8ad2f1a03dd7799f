// TracedAudio.h — what every audio backend shares: the trace, volumes and clamping.
//
// Each public call writes one `audio` event before the backend acts, so the trace is
// the same whatever plays the sound (or fails to):
//   playMusic        {"op":"music","file":F,"loop":L,"volume":<music volume>}
//   setMusicVolume   {"op":"music-volume","volume":V}
//   playEffect       {"op":"effect","file":F,"loop":L,"volume":<the effect's own>}
//   setEffectsVolume {"op":"effects-volume","volume":V}
//   stopAllEffects   {"op":"stop-effects"}
//   pause…/resume…   {"op":"pause"|"resume","target":"music"|"effects"}
// Volumes are clamped to 0..1 (NaN counts as 0) and traced clamped. An effect is
// heard at its own volume times the effects volume.
#pragma once

#include <string>

#include "engine/audio/Audio.h"

namespace engine {

class TracedAudio : public Audio {
public:
    void playMusic(const std::string& file, bool loop) final;
    void setMusicVolume(float volume) final;
    float musicVolume() const final { return musicVolume_; }
    void playEffect(const std::string& file, bool loop = false, float volume = 1.0f) final;
    void setEffectsVolume(float volume) final;
    float effectsVolume() const final { return effectsVolume_; }
    void stopAllEffects() final;
    void pauseMusic() final;
    void resumeMusic() final;
    void pauseAllEffects() final;
    void resumeAllEffects() final;

protected:
    // The backend's side of each call; volumes arrive clamped.
    virtual void startMusic(const std::string& file, bool loop) = 0;
    virtual void applyMusicVolume(float volume) = 0;
    virtual void startEffect(const std::string& file, bool loop, float volume) = 0;
    virtual void applyEffectsVolume(float volume) = 0;
    virtual void haltEffects() = 0;
    virtual void setMusicPaused(bool paused) = 0;
    virtual void setEffectsPaused(bool paused) = 0;

private:
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
};

}  // namespace engine
