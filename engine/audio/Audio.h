// Module audio (engine/audio; in the README's module table).
// Music and sound effects behind one interface, with the SDL2_mixer backend and a
// recording one for tests.
// May use: base only; SDL2_mixer.
//
// Audio.h — music and sound effects, behind one interface.
//
// Backends: SdlAudio (SDL2_mixer, mp3) and RecordingAudio (trace only). Every call
// is an `audio` trace event whatever the backend. A missing or undecodable file logs
// one line and plays nothing. With the effects volume at 0 effects are silent.
#pragma once

#include <string>

namespace engine {

class Audio {
public:
    virtual ~Audio() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void setMusicVolume(float volume) = 0;     // 0..1
    virtual float musicVolume() const = 0;
    virtual void playEffect(const std::string& file, bool loop = false, float volume = 1.0f) = 0;
    virtual void setEffectsVolume(float volume) = 0;   // 0..1
    virtual float effectsVolume() const = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

}  // namespace engine
