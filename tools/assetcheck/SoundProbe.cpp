// SoundProbe.cpp — a whole sound decoded into one chunk, its length and peak read off.
#include "tools/assetcheck/SoundProbe.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdlib>

namespace tools {

SoundProbe::SoundProbe() {
    // SDL picks its audio driver when the subsystem starts, so the hint has to be set first.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        openError_ = std::string("no audio driver: ") + SDL_GetError();
        return;
    }
    Mix_Init(MIX_INIT_MP3);
    // Signed 16-bit samples: the peak is read straight off the decoded chunk.
    if (Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) {
        openError_ = std::string("no mixer: ") + Mix_GetError();
        return;
    }
    // The mixer may open with another rate or channel count than requested, so the real values are
    // read back; probe() divides by them.
    Uint16 format = 0;
    Mix_QuerySpec(&rate_, &format, &channels_);
    open_ = format == AUDIO_S16SYS && rate_ > 0 && channels_ > 0;
    if (!open_) openError_ = "mixer opened without 16-bit samples";
}

SoundProbe::~SoundProbe() {
    if (open_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SoundFacts SoundProbe::probe(const std::string& path) const {
    SoundFacts facts;
    if (!open_) {
        facts.error = openError_;
        return facts;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (!chunk) {
        facts.error = Mix_GetError();
        return facts;
    }
    // Loading converts the sound to the mixer's format, which the constructor checked is 16-bit;
    // alen counts bytes.
    const auto* samples = reinterpret_cast<const Sint16*>(chunk->abuf);
    const size_t count = chunk->alen / sizeof(Sint16);
    int peak = 0;
    // Widening to int first lets -32768 become 32768, which divides to a peak of exactly 1.0.
    for (size_t i = 0; i < count; ++i) peak = std::max(peak, std::abs(int(samples[i])));
    facts.decoded = count > 0;
    if (!facts.decoded) facts.error = "no samples";
    // The count spans all channels: 44100 samples in mono at 22050 Hz last 2 seconds.
    facts.seconds = double(count) / double(channels_) / double(rate_);
    facts.peak = peak / 32768.0;
    Mix_FreeChunk(chunk);
    return facts;
}

}  // namespace tools
