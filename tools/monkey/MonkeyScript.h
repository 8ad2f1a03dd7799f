// MonkeyScript.h — a seeded, reproducible script of a child let loose on the game.
//
// generate() writes a script for `pellowin --headless --script` that covers
// `engineSeconds` of engine time: taps (mostly on the screens' buttons and letters,
// see HotSpots.h; some anywhere), drags across the map, back keys, trips to the
// background and back, surface re-creations at other sizes, view-scale reports from
// the host and its share callback. The same options always give the same script.
//
// Script time is runner time, which keeps running while the app is paused; the
// result's runnerSeconds is what to pass as --seconds so that the engine still
// covers engineSeconds (pauses are added on top).
//
//   MonkeyOptions o; o.seed = 7; o.engineSeconds = 1800;
//   MonkeyScript s = generateMonkeyScript(o);
//   // pellowin --headless --seconds s.runnerSeconds --surface 114x64 --script …
#pragma once

#include <cstdint>
#include <string>

namespace pellowin::monkey {

struct MonkeyOptions {
    uint64_t seed = 1;
    double engineSeconds = 1800;
    int surfaceWidth = 114;     // the surface the run starts with (view pixels): a tenth
                                // of 1136 x 640 keeps software drawing cheap
    int surfaceHeight = 64;
    // Surface sizes a re-creation picks from; the first is the starting one.
    bool recreateSurfaces = true;
};

struct MonkeyScript {
    std::string text;           // the script, one command per line
    double runnerSeconds = 0;   // --seconds for the run
    int commands = 0;
    double pausedSeconds = 0;   // runner time spent in the background
};

// Throws std::runtime_error when the hot-spot file (HotSpots.h) cannot be read.
MonkeyScript generateMonkeyScript(const MonkeyOptions& options);

}  // namespace pellowin::monkey
