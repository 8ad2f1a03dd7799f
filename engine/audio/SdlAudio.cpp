// SdlAudio.cpp — SDL2_mixer behind the traced audio calls.
#include "engine/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cctype>
#include <unordered_map>
#include <vector>

#include "engine/platform/AssetFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {
namespace {

constexpr int kChannels = 16;
constexpr size_t kMaxCachedEffects = 32;

int toMix(float volume) { return static_cast<int>(volume * MIX_MAX_VOLUME + 0.5f); }

// As SDL2_mixer's own file loader chooses the decoder: by the name's ending, and by
// the first bytes otherwise.
Mix_MusicType musicTypeOf(const std::string& file) {
    const size_t dot = file.find_last_of('.');
    std::string ending = dot == std::string::npos ? std::string() : file.substr(dot + 1);
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ending == "mp3" || ending == "mpg" || ending == "mpeg" || ending == "mad") return MUS_MP3;
    if (ending == "ogg") return MUS_OGG;
    if (ending == "wav") return MUS_WAV;
    if (ending == "flac") return MUS_FLAC;
    return MUS_NONE;
}

}  // namespace

struct SdlAudio::Mixer {
    bool open = false;
    Mix_Music* music = nullptr;
    std::vector<uint8_t> musicBytes;   // SDL2_mixer streams the music from these
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::array<float, kChannels> ownVolume{};
    float effectsVolume = 1.0f;

    // The bytes of `file` in `bytes` and a stream over them, or null after logging why
    // it cannot be played. The stream must not outlive the bytes.
    static SDL_RWops* openFile(const std::string& file, const char* what, std::vector<uint8_t>& bytes) {
        const AssetRead read = readAsset(file, bytes);
        if (read.status == AssetStatus::Missing && Paths::instance().firstMiss(file))
            log("Audio: %s file '%s' not found", what, file.c_str());
        if (read.status == AssetStatus::TooLarge || read.status == AssetStatus::Unreadable)
            log("Audio: %s file '%s' cannot be read (%s): %s", what, file.c_str(), read.where.c_str(),
                read.why.c_str());
        if (!read.ok()) return nullptr;
        return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    }

    bool chunkIsPlaying(Mix_Chunk* chunk) const {
        for (int ch = 0; ch < kChannels; ++ch) {
            if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
        }
        return false;
    }

    void evictIdleChunks() {
        for (auto it = chunks.begin(); it != chunks.end();) {
            if (chunkIsPlaying(it->second)) {
                ++it;
            } else {
                Mix_FreeChunk(it->second);
                it = chunks.erase(it);
            }
        }
    }

    Mix_Chunk* chunkFor(const std::string& file) {
        auto it = chunks.find(file);
        if (it != chunks.end()) return it->second;
        std::vector<uint8_t> bytes;   // decoded whole at once: no longer needed after
        SDL_RWops* stream = openFile(file, "effect", bytes);
        if (!stream) return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV_RW(stream, 1);
        if (!chunk) {
            log("Audio: effect file '%s' cannot be decoded: %s", file.c_str(), Mix_GetError());
            return nullptr;
        }
        if (chunks.size() >= kMaxCachedEffects) evictIdleChunks();
        chunks.emplace(file, chunk);
        return chunk;
    }

    void applyChannelVolume(int ch) { Mix_Volume(ch, toMix(ownVolume[ch] * effectsVolume)); }

    void close() {
        if (!open) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        music = nullptr;
        musicBytes.clear();
        for (auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);
        chunks.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        open = false;
    }
};

SdlAudio::SdlAudio() : mixer_(std::make_unique<Mixer>()) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("Audio: no audio device (%s); sounds will not play", SDL_GetError());
        return;
    }
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) log("Audio: mp3 decoding unavailable: %s", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("Audio: cannot open the audio device (%s); sounds will not play", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    // SDL2_mixer marks a paused channel with the tick count, so a pause in the very
    // first millisecond of SDL's clock (tick 0) would not pause at all.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    mixer_->open = true;
    mixer_->ownVolume.fill(1.0f);
}

SdlAudio::~SdlAudio() { mixer_->close(); }

bool SdlAudio::hasDevice() const { return mixer_->open; }

bool SdlAudio::isMusicPlaying() const { return mixer_->open && Mix_PlayingMusic() && !Mix_PausedMusic(); }

int SdlAudio::playingEffectCount() const {
    if (!mixer_->open) return 0;
    int count = 0;
    for (int ch = 0; ch < kChannels; ++ch) count += Mix_Playing(ch) && !Mix_Paused(ch);
    return count;
}

int SdlAudio::channelMixVolume(int channel) const {
    return mixer_->open && channel >= 0 && channel < kChannels ? Mix_Volume(channel, -1) : 0;
}

int SdlAudio::musicMixVolume() const { return mixer_->open ? Mix_VolumeMusic(-1) : 0; }

void SdlAudio::startMusic(const std::string& file, bool loop) {
    if (!mixer_->open) return;
    std::vector<uint8_t> bytes;
    SDL_RWops* stream = Mixer::openFile(file, "music", bytes);
    if (!stream) return;
    Mix_Music* next = Mix_LoadMUSType_RW(stream, musicTypeOf(file), 1);
    if (!next) {
        log("Audio: music file '%s' cannot be decoded: %s", file.c_str(), Mix_GetError());
        return;
    }
    Mix_HaltMusic();
    if (mixer_->music) Mix_FreeMusic(mixer_->music);
    mixer_->music = next;
    mixer_->musicBytes = std::move(bytes);   // the vector's buffer moves, the stream stays valid
    if (Mix_PlayMusic(next, loop ? -1 : 1) != 0) {
        log("Audio: music file '%s' cannot be played: %s", file.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(toMix(musicVolume()));
}

void SdlAudio::applyMusicVolume(float volume) {
    if (mixer_->open) Mix_VolumeMusic(toMix(volume));
}

void SdlAudio::startEffect(const std::string& file, bool loop, float volume) {
    if (!mixer_->open) return;
    Mix_Chunk* chunk = mixer_->chunkFor(file);
    if (!chunk) return;
    // Silent until its volume is set, so a muted effect never leaks a first buffer.
    int ch = Mix_GroupAvailable(-1);
    if (ch < 0) ch = Mix_GroupOldest(-1);
    if (ch < 0) {
        log("Audio: no free channel for effect '%s'", file.c_str());
        return;
    }
    mixer_->ownVolume[ch] = volume;
    mixer_->applyChannelVolume(ch);
    if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
        log("Audio: effect file '%s' cannot be played: %s", file.c_str(), Mix_GetError());
    }
}

void SdlAudio::applyEffectsVolume(float volume) {
    mixer_->effectsVolume = volume;
    if (!mixer_->open) return;
    for (int ch = 0; ch < kChannels; ++ch) mixer_->applyChannelVolume(ch);
}

void SdlAudio::haltEffects() {
    if (mixer_->open) Mix_HaltChannel(-1);
}

void SdlAudio::setMusicPaused(bool paused) {
    if (!mixer_->open) return;
    if (paused) Mix_PauseMusic();
    else Mix_ResumeMusic();
}

void SdlAudio::setEffectsPaused(bool paused) {
    if (!mixer_->open) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace engine
