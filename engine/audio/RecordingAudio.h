// RecordingAudio.h — the audio backend without a device: traces, and remembers.
//
// For tests and headless runs. It plays nothing and never touches a file, so it
// cannot tell a missing sound from a present one; what it keeps is what a listener
// would expect to be going on, for tests to read.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/TracedAudio.h"

namespace engine {

class RecordingAudio : public TracedAudio {
public:
    struct Effect {
        std::string file;
        bool loop = false;
        float volume = 1.0f;   // the effect's own, before the effects volume
    };

    const std::string& musicFile() const { return musicFile_; }   // empty before any music
    bool musicLoops() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }
    bool areEffectsPaused() const { return effectsPaused_; }
    // Effects started since the last stopAllEffects, oldest first.
    const std::vector<Effect>& effects() const { return effects_; }
    int stopCount() const { return stopCount_; }

protected:
    void startMusic(const std::string& file, bool loop) override;
    void applyMusicVolume(float) override {}
    void startEffect(const std::string& file, bool loop, float volume) override;
    void applyEffectsVolume(float) override {}
    void haltEffects() override;
    void setMusicPaused(bool paused) override { musicPaused_ = paused; }
    void setEffectsPaused(bool paused) override { effectsPaused_ = paused; }

private:
    std::string musicFile_;
    bool musicLoop_ = false;
    bool musicPaused_ = false;
    bool effectsPaused_ = false;
    std::vector<Effect> effects_;
    int stopCount_ = 0;
};

}  // namespace engine
