// TracedAudio.cpp — one `audio` trace event per call, then the backend.
#include "engine/audio/TracedAudio.h"

#include "engine/platform/FloatText.h"
#include "engine/platform/Trace.h"

namespace engine {
namespace {

// NaN fails the first comparison and so ends at 0; testing for v < 0 instead would let it through.
// 1.5 gives 1.
float clampVolume(float v) { return v > 0.0f ? (v < 1.0f ? v : 1.0f) : 0.0f; }

// The shortest decimal of the float, so the trace reads 0.3 and not 0.30000001192092896.
double traced(float v) { return shortestDecimal(v); }

void emit(TraceFields fields) { Trace::instance().emit("audio", std::move(fields)); }

}  // namespace

void TracedAudio::playMusic(const std::string& file, bool loop) {
    // The call has no volume of its own, so the trace shows the one last set, 1 until then.
    emit({{"op", "music"}, {"file", file}, {"loop", loop}, {"volume", traced(musicVolume_)}});
    startMusic(file, loop);
}

void TracedAudio::setMusicVolume(float volume) {
    // Stored before the backend is called, since SdlAudio's startMusic reads it back through
    // musicVolume() for each new track.
    musicVolume_ = clampVolume(volume);
    emit({{"op", "music-volume"}, {"volume", traced(musicVolume_)}});
    applyMusicVolume(musicVolume_);
}

void TracedAudio::playEffect(const std::string& file, bool loop, float volume) {
    // Not yet scaled by the effects volume: at 0.5 each, 0.5 is traced and passed on, and SdlAudio
    // multiplies them to 0.25.
    float own = clampVolume(volume);
    emit({{"op", "effect"}, {"file", file}, {"loop", loop}, {"volume", traced(own)}});
    startEffect(file, loop, own);
}

void TracedAudio::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    emit({{"op", "effects-volume"}, {"volume", traced(effectsVolume_)}});
    applyEffectsVolume(effectsVolume_);
}

void TracedAudio::stopAllEffects() {
    emit({{"op", "stop-effects"}});
    haltEffects();
}

// No paused state is kept here, so a repeated pause or an unmatched resume is still traced and
// forwarded.
void TracedAudio::pauseMusic() {
    emit({{"op", "pause"}, {"target", "music"}});
    setMusicPaused(true);
}

void TracedAudio::resumeMusic() {
    emit({{"op", "resume"}, {"target", "music"}});
    setMusicPaused(false);
}

void TracedAudio::pauseAllEffects() {
    emit({{"op", "pause"}, {"target", "effects"}});
    setEffectsPaused(true);
}

void TracedAudio::resumeAllEffects() {
    emit({{"op", "resume"}, {"target", "effects"}});
    setEffectsPaused(false);
}

}  // namespace engine
