// SdlAudio.h — the audio backend on SDL2_mixer: mp3 music and effects.
//
// Files are read through engine/platform/AssetFiles.h (a folder or an archive); music
// streams from its bytes held in memory. A file that is missing or does not decode
// gives one log line and plays nothing; so does every call when no audio
// device could be opened (logged once, at construction). Effects play on 16 mixing
// channels; each channel is heard at its effect's own volume times the effects
// volume, so an effects volume of 0 silences every effect, playing or to come.
// Decoded effects are cached by file name; idle ones are freed when the cache is full.
// An effect is decoded on a thread of its own, never on the main thread, and starts
// as soon as it is decoded (a few milliseconds for the game's short effects); stopping
// the effects first cancels it. An mp3 longer than kMaxEffectSeconds (Mp3Length.h),
// or a file of another format larger than 30 s of samples can be, is not decoded at
// all: one log line, and it never plays as an effect (music streams, any length).
//
// The query functions read the mixer's own state, for tests.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/TracedAudio.h"

namespace engine {

class SdlAudio : public TracedAudio {
public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool hasDevice() const;
    bool isMusicPlaying() const;          // playing and not paused
    int playingEffectCount() const;       // channels playing and not paused
    int channelMixVolume(int channel) const;   // 0..128 as the mixer applies it
    int musicMixVolume() const;                // 0..128
    // Blocks until every effect asked for is decoded and, unless stopped meanwhile,
    // playing (for tests).
    void waitForDecoding() const;

protected:
    void startMusic(const std::string& file, bool loop) override;
    void applyMusicVolume(float volume) override;
    void startEffect(const std::string& file, bool loop, float volume) override;
    void applyEffectsVolume(float volume) override;
    void haltEffects() override;
    void setMusicPaused(bool paused) override;
    void setEffectsPaused(bool paused) override;

private:
    struct Mixer;
    std::unique_ptr<Mixer> mixer_;
};

}  // namespace engine
