// RecordingAudio.cpp — keeps the state a device would be in.
#include "engine/audio/RecordingAudio.h"

namespace engine {

void RecordingAudio::startMusic(const std::string& file, bool loop) {
    musicFile_ = file;
    musicLoop_ = loop;
    musicPaused_ = false;
}

void RecordingAudio::startEffect(const std::string& file, bool loop, float volume) {
    effects_.push_back({file, loop, volume});
}

void RecordingAudio::haltEffects() {
    effects_.clear();
    ++stopCount_;
}

}  // namespace engine
