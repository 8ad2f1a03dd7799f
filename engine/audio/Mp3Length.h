// Mp3Length.h — how long an mp3 lasts, read off its frame headers without decoding.
//
// Effects are decoded whole into memory before they play, so their length must be
// known first: an hour-long "effect" would take a gigabyte. Walking the frame headers
// reads a few bytes per 26 ms of sound and stops as soon as the length passes the
// caller's bound, so even a huge file costs next to nothing.
#pragma once

#include <optional>

struct SDL_RWops;

namespace engine {

// An effect may last this long; longer ones are refused (the game logs it, the asset
// checker warns). Its decoded size at the mixer's 44.1 kHz stereo is some 5 MB.
inline constexpr double kMaxEffectSeconds = 30.0;

// The seconds of sound in the MPEG audio stream of `rw`, counted until they pass
// `stopAfter` (then a value above it). Nothing when the stream holds no MPEG audio
// frame near its start (not an mp3, or one in free format). Reads from the stream's
// start; leaves the stream at its start again.
std::optional<double> mp3Seconds(SDL_RWops* rw, double stopAfter);

// The same for a file by path.
std::optional<double> mp3FileSeconds(const char* path, double stopAfter);

}  // namespace engine
