// HeadlessLoop.h — `pellowin --headless`: the game without a window or audio device.
//
// Every frame is drawn onto a surface of the requested size — by OpenGL ES on an EGL
// pbuffer, or by the software renderer when asked or when no GL context can be had
// (one log line) — the clock steps exactly 1/60 s, and the script fires between
// frames. `surface W H` makes the EGL context again, as a phone's host loses it. The
// run lasts round(N × 60) frames; commands timed at N itself still fire after the last frame,
// later ones are reported as not reached. Returns the process exit status: 0 for a
// clean run, 1 when the set-up or a probe (screenshot, dump) failed.
#pragma once

#include <vector>

#include "desktop/Options.h"
#include "desktop/Script.h"

namespace pellowin::desktop {

int runHeadless(const Options& options, std::vector<ScriptCommand> script);

}  // namespace pellowin::desktop
