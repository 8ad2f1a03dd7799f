// SoundProbe.h — decodes a sound file the way the game's mixer does (SDL2_mixer) and
// measures it, so a checker can tell an mp3 that will not play or plays nothing.
// Opens SDL's "dummy" audio driver: nothing is heard and no device is needed, which a
// checker run (CI, headless) relies on.
#pragma once

#include <string>

namespace tools {

struct SoundFacts {
    bool decoded = false;
    std::string error;      // why it did not decode
    double seconds = 0;
    double peak = 0;        // 0..1 of full scale
};

class SoundProbe {
public:
    SoundProbe();
    ~SoundProbe();
    SoundProbe(const SoundProbe&) = delete;
    SoundProbe& operator=(const SoundProbe&) = delete;

    SoundFacts probe(const std::string& path) const;

private:
    bool open_ = false;
    std::string openError_;
    int rate_ = 0, channels_ = 0;
};

}  // namespace tools
