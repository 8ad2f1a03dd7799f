// Mp3Length.cpp — MPEG-1/2/2.5 audio frame headers walked from frame to frame.
#include "engine/audio/Mp3Length.h"

#include <SDL.h>

#include <cstdint>

namespace engine {
namespace {

// How far past the start (or a damaged frame) the next frame header is looked for.
constexpr Sint64 kSyncSearchBytes = 64 * 1024;

struct FrameHeader {
    int bytes = 0;    // the whole frame, header included
    int samples = 0;  // per channel
    int rate = 0;     // samples per second
};

// Bit rates in kbit/s by [MPEG-1?][layer 1..3][index].
constexpr int kBitrates[2][3][16] = {
    {// MPEG-2 and 2.5
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0},
     {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}},
    {// MPEG-1
     {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448, 0},
     {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384, 0},
     {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0}},
};
constexpr int kRates[3] = {44100, 48000, 32000};  // MPEG-1; halved for 2, quartered for 2.5

std::optional<FrameHeader> parseHeader(const uint8_t* h) {
    if (h[0] != 0xFF || (h[1] & 0xE0) != 0xE0) return std::nullopt;
    const int version = (h[1] >> 3) & 3;      // 0: 2.5, 2: 2, 3: 1
    const int layer = 4 - ((h[1] >> 1) & 3);  // 1..3; 4 is reserved
    const int bitrateIndex = h[2] >> 4;
    const int rateIndex = (h[2] >> 2) & 3;
    const int padding = (h[2] >> 1) & 1;
    if (version == 1 || layer == 4 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    const bool mpeg1 = version == 3;
    const int kbps = kBitrates[mpeg1 ? 1 : 0][layer - 1][bitrateIndex];
    const int rate = kRates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    FrameHeader f;
    f.rate = rate;
    if (layer == 1) {
        f.samples = 384;
        f.bytes = (12 * kbps * 1000 / rate + padding) * 4;
    } else {
        f.samples = layer == 3 && !mpeg1 ? 576 : 1152;
        f.bytes = f.samples / 8 * kbps * 1000 / rate + padding;
    }
    if (f.bytes < 4) return std::nullopt;
    return f;
}

// Bytes of an ID3v2 tag at the start, or 0.
Sint64 id3v2Size(const uint8_t* h) {
    if (h[0] != 'I' || h[1] != 'D' || h[2] != '3') return 0;
    const Sint64 size = (Sint64(h[6] & 0x7F) << 21) | (Sint64(h[7] & 0x7F) << 14) |
                        (Sint64(h[8] & 0x7F) << 7) | Sint64(h[9] & 0x7F);
    return 10 + size + ((h[5] & 0x10) ? 10 : 0);
}

// Reads up to `n` bytes at `offset`; how many came.
size_t readAt(SDL_RWops* rw, Sint64 offset, uint8_t* out, size_t n) {
    if (SDL_RWseek(rw, offset, RW_SEEK_SET) < 0) return 0;
    return SDL_RWread(rw, out, 1, n);
}

// The offset of the first frame header at or after `from`, within the search bound.
std::optional<Sint64> findFrame(SDL_RWops* rw, Sint64 from) {
    uint8_t buf[4096 + 3];
    for (Sint64 at = from; at < from + kSyncSearchBytes; at += 4096) {
        const size_t got = readAt(rw, at, buf, sizeof buf);
        if (got < 4) return std::nullopt;
        for (size_t i = 0; i + 4 <= got; ++i) {
            if (parseHeader(buf + i)) return at + static_cast<Sint64>(i);
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<double> mp3Seconds(SDL_RWops* rw, double stopAfter) {
    if (!rw) return std::nullopt;
    uint8_t head[10] = {};
    Sint64 at = readAt(rw, 0, head, sizeof head) == sizeof head ? id3v2Size(head) : 0;
    std::optional<Sint64> first = findFrame(rw, at);
    if (!first) {
        SDL_RWseek(rw, 0, RW_SEEK_SET);
        return std::nullopt;
    }
    double seconds = 0;
    at = *first;
    while (seconds <= stopAfter) {
        uint8_t h[4];
        std::optional<FrameHeader> frame;
        if (readAt(rw, at, h, 4) == 4) frame = parseHeader(h);
        if (!frame) {
            // The end, a trailing tag, or a damaged frame: go on from the next header.
            std::optional<Sint64> next = findFrame(rw, at + 1);
            if (!next) break;
            at = *next;
            continue;
        }
        seconds += double(frame->samples) / frame->rate;
        at += frame->bytes;
    }
    SDL_RWseek(rw, 0, RW_SEEK_SET);
    return seconds;
}

std::optional<double> mp3FileSeconds(const char* path, double stopAfter) {
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (!rw) return std::nullopt;
    std::optional<double> seconds = mp3Seconds(rw, stopAfter);
    SDL_RWclose(rw);
    return seconds;
}

}  // namespace engine
