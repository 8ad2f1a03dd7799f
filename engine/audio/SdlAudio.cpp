// SdlAudio.cpp — SDL2_mixer behind the traced audio calls.
#include "engine/audio/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cctype>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/Mp3Length.h"
#include "engine/platform/AssetFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

// emscripten without shared memory has no threads: effects are decoded where played.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
#define PELLOWIN_AUDIO_DECODER_THREAD 0
#else
#define PELLOWIN_AUDIO_DECODER_THREAD 1
#endif

namespace engine {
namespace {

constexpr int kChannels = 16;
constexpr size_t kMaxCachedEffects = 32;
// 30 s of 48 kHz stereo 16-bit samples is 5.8 MB.
constexpr size_t kMaxEffectFileBytes = 8u << 20;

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
    // Every Mix_* call and every field below is under this lock: the decoder thread
    // starts the plays that waited for it.
    mutable std::mutex lock;
    bool open = false;
    Mix_Music* music = nullptr;
    std::vector<uint8_t> musicBytes;  // SDL2_mixer streams the music from these
    std::unordered_map<std::string, Mix_Chunk*> chunks;
    std::array<float, kChannels> ownVolume{};
    float effectsVolume = 1.0f;

    // Effects are decoded on the decoder thread, never on the main thread: a play
    // asked for before its file is decoded waits here and starts when it is, unless
    // the effects were stopped meanwhile (a newer generation).
    struct WaitingPlay {
        std::string file;
        bool loop;
        float volume;
        uint64_t generation;
    };
    struct DecodeJob {
        std::string file;
        std::vector<uint8_t> bytes;  // the file, decoded whole and then let go
    };
    std::vector<WaitingPlay> waiting;
    std::deque<DecodeJob> jobs;
    std::unordered_set<std::string> decoding;  // queued or being decoded
    std::unordered_set<std::string> tooLong;   // refused once, with a line
    uint64_t generation = 0;
    bool stopping = false;
    std::condition_variable wake, settled;
    std::thread decoder;

    // The bytes of `file` in `bytes` and a stream over them, or null after logging why
    // it cannot be played. The stream must not outlive the bytes.
    static SDL_RWops* openFile(const std::string& file, const char* what,
                               std::vector<uint8_t>& bytes) {
        const AssetRead read = readAsset(file, bytes);
        if (read.status == AssetStatus::Missing && Paths::instance().firstMiss(file))
            log("Audio: %s file '%s' not found", what, file.c_str());
        if (read.status == AssetStatus::TooLarge || read.status == AssetStatus::Unreadable)
            log("Audio: %s file '%s' cannot be read (%s): %s", what, file.c_str(),
                read.where.c_str(), read.why.c_str());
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

    // The bytes of an effect worth decoding, or false after one line. An effect is
    // decoded whole, so one longer than an effect may be would take more memory than a
    // child's device can spare: an mp3's length is read off its frame headers, and
    // for another format its size stands in (no effect of the allowed length comes
    // near it, even as uncompressed samples).
    bool readEffect(const std::string& file, std::vector<uint8_t>& bytes) {
        if (tooLong.count(file)) return false;
        const AssetRead read = readAsset(file, bytes, kMaxEffectFileBytes);
        if (read.status == AssetStatus::TooLarge) {
            tooLong.insert(file);
            log("Audio: effect file '%s' holds more than the %llu bytes an effect may; not played",
                file.c_str(), static_cast<unsigned long long>(kMaxEffectFileBytes));
            return false;
        }
        if (read.status == AssetStatus::Missing && Paths::instance().firstMiss(file))
            log("Audio: effect file '%s' not found", file.c_str());
        if (read.status == AssetStatus::Unreadable)
            log("Audio: effect file '%s' cannot be read (%s): %s", file.c_str(), read.where.c_str(),
                read.why.c_str());
        if (!read.ok()) return false;
        SDL_RWops* stream = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        const std::optional<double> seconds = mp3Seconds(stream, kMaxEffectSeconds);
        SDL_RWclose(stream);
        if (!seconds || *seconds <= kMaxEffectSeconds) return true;
        tooLong.insert(file);
        bytes.clear();
        log("Audio: effect file '%s' lasts more than the %.0f s an effect may; not played",
            file.c_str(), kMaxEffectSeconds);
        return false;
    }

    // Called with the lock held.
    void play(const std::string& file, Mix_Chunk* chunk, bool loop, float volume) {
        // Silent until its volume is set, so a muted effect never leaks a first buffer.
        int ch = Mix_GroupAvailable(-1);
        if (ch < 0) ch = Mix_GroupOldest(-1);
        if (ch < 0) {
            log("Audio: no free channel for effect '%s'", file.c_str());
            return;
        }
        ownVolume[ch] = volume;
        applyChannelVolume(ch);
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
            log("Audio: effect file '%s' cannot be played: %s", file.c_str(), Mix_GetError());
        }
    }

    // Starts the waiting plays whose effect is decoded, as a play of a decoded effect
    // would have started when asked; drops those of an older generation and those
    // whose decoding failed. Called with the lock held.
    void startWaitingPlays() {
        std::vector<WaitingPlay> still;
        for (WaitingPlay& w : waiting) {
            if (w.generation != generation) continue;
            auto it = chunks.find(w.file);
            if (it == chunks.end()) {
                if (decoding.count(w.file)) still.push_back(std::move(w));
                continue;
            }
            play(w.file, it->second, w.loop, w.volume);
        }
        waiting.swap(still);
    }

    // A build without threads (the web page without shared memory) decodes what is
    // queued where it is asked for, with the lock held: there is no other thread.
    void decodeQueuedHere() {
        while (!jobs.empty()) {
            DecodeJob job = std::move(jobs.front());
            jobs.pop_front();
            SDL_RWops* stream =
                SDL_RWFromConstMem(job.bytes.data(), static_cast<int>(job.bytes.size()));
            Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
            decoding.erase(job.file);
            if (!chunk) {
                log("Audio: effect file '%s' cannot be decoded: %s", job.file.c_str(),
                    Mix_GetError());
            } else {
                if (chunks.size() >= kMaxCachedEffects) evictIdleChunks();
                chunks.emplace(job.file, chunk);
            }
        }
        startWaitingPlays();
    }

    void decodeLoop() {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            wake.wait(held, [this] { return stopping || !jobs.empty(); });
            if (stopping) return;
            DecodeJob job = std::move(jobs.front());
            jobs.pop_front();
            held.unlock();
            SDL_RWops* stream =
                SDL_RWFromConstMem(job.bytes.data(), static_cast<int>(job.bytes.size()));
            Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
            job.bytes = {};
            const std::string error = chunk ? "" : Mix_GetError();
            held.lock();
            decoding.erase(job.file);
            if (!chunk) {
                log("Audio: effect file '%s' cannot be decoded: %s", job.file.c_str(),
                    error.c_str());
            } else {
                if (chunks.size() >= kMaxCachedEffects) evictIdleChunks();
                chunks.emplace(job.file, chunk);
            }
            startWaitingPlays();
            settled.notify_all();
        }
    }

    void stopDecoder() {
        {
            std::lock_guard<std::mutex> held(lock);
            stopping = true;
        }
        wake.notify_all();
        if (decoder.joinable()) decoder.join();
    }

    void applyChannelVolume(int ch) { Mix_Volume(ch, toMix(ownVolume[ch] * effectsVolume)); }

    void close() {
        stopDecoder();
        std::lock_guard<std::mutex> held(lock);
        if (!open) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        if (music) Mix_FreeMusic(music);
        music = nullptr;
        musicBytes.clear();
        for (auto& [name, chunk] : chunks) Mix_FreeChunk(chunk);
        chunks.clear();
        waiting.clear();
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
#if PELLOWIN_AUDIO_DECODER_THREAD
    mixer_->decoder = std::thread([m = mixer_.get()] {
        m->decodeLoop();
        // SDL keeps an error buffer per thread that touched it; a thread SDL did not
        // start must hand its own back before it ends.
        SDL_TLSCleanup();
    });
#endif
}

SdlAudio::~SdlAudio() { mixer_->close(); }

bool SdlAudio::hasDevice() const {
    std::lock_guard<std::mutex> held(mixer_->lock);
    return mixer_->open;
}

bool SdlAudio::isMusicPlaying() const {
    std::lock_guard<std::mutex> held(mixer_->lock);
    return mixer_->open && Mix_PlayingMusic() && !Mix_PausedMusic();
}

int SdlAudio::playingEffectCount() const {
    std::lock_guard<std::mutex> held(mixer_->lock);
    if (!mixer_->open) return 0;
    int count = 0;
    for (int ch = 0; ch < kChannels; ++ch) count += Mix_Playing(ch) && !Mix_Paused(ch);
    return count;
}

int SdlAudio::channelMixVolume(int channel) const {
    std::lock_guard<std::mutex> held(mixer_->lock);
    return mixer_->open && channel >= 0 && channel < kChannels ? Mix_Volume(channel, -1) : 0;
}

int SdlAudio::musicMixVolume() const {
    std::lock_guard<std::mutex> held(mixer_->lock);
    return mixer_->open ? Mix_VolumeMusic(-1) : 0;
}

void SdlAudio::waitForDecoding() const {
    std::unique_lock<std::mutex> held(mixer_->lock);
    mixer_->settled.wait(held, [this] { return mixer_->jobs.empty() && mixer_->decoding.empty(); });
}

void SdlAudio::startMusic(const std::string& file, bool loop) {
    std::lock_guard<std::mutex> held(mixer_->lock);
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
    mixer_->musicBytes = std::move(bytes);  // the vector's buffer moves, the stream stays valid
    if (Mix_PlayMusic(next, loop ? -1 : 1) != 0) {
        log("Audio: music file '%s' cannot be played: %s", file.c_str(), Mix_GetError());
        return;
    }
    Mix_VolumeMusic(toMix(musicVolume()));
}

void SdlAudio::applyMusicVolume(float volume) {
    std::lock_guard<std::mutex> held(mixer_->lock);
    if (mixer_->open) Mix_VolumeMusic(toMix(volume));
}

void SdlAudio::startEffect(const std::string& file, bool loop, float volume) {
    std::lock_guard<std::mutex> held(mixer_->lock);
    Mixer& m = *mixer_;
    if (!m.open) return;
    auto cached = m.chunks.find(file);
    if (cached != m.chunks.end()) {
        m.play(file, cached->second, loop, volume);
        return;
    }
    if (!m.decoding.count(file)) {
        std::vector<uint8_t> bytes;
        if (!m.readEffect(file, bytes)) return;
        m.decoding.insert(file);
        m.jobs.push_back({file, std::move(bytes)});
        m.wake.notify_all();
    }
    m.waiting.push_back({file, loop, volume, m.generation});
#if !PELLOWIN_AUDIO_DECODER_THREAD
    m.decodeQueuedHere();
#endif
}

void SdlAudio::applyEffectsVolume(float volume) {
    std::lock_guard<std::mutex> held(mixer_->lock);
    mixer_->effectsVolume = volume;
    if (!mixer_->open) return;
    for (int ch = 0; ch < kChannels; ++ch) mixer_->applyChannelVolume(ch);
}

void SdlAudio::haltEffects() {
    std::lock_guard<std::mutex> held(mixer_->lock);
    // Plays still waiting for their decoding are stopped too.
    ++mixer_->generation;
    mixer_->waiting.clear();
    if (mixer_->open) Mix_HaltChannel(-1);
}

void SdlAudio::setMusicPaused(bool paused) {
    std::lock_guard<std::mutex> held(mixer_->lock);
    if (!mixer_->open) return;
    if (paused) Mix_PauseMusic();
    else Mix_ResumeMusic();
}

void SdlAudio::setEffectsPaused(bool paused) {
    std::lock_guard<std::mutex> held(mixer_->lock);
    if (!mixer_->open) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

}  // namespace engine
