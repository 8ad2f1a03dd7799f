// WindowLoop.h — `pellowin` in a window: the game as a desktop program.
//
// A 1136 x 640 resizable window; its pixels are the view's pixels (origin top-left).
// Left mouse button = touch id 0 (down, drag, up); Escape or Backspace = back key;
// minimising or hiding the window = pause, restoring or showing it = resume. A
// resize changes the view's frame size, so the exact-fit factors follow while the
// design area stays the same. Frames are paced to the director's frame interval on
// a real clock. The window owns a GL context (ES 2.0, else desktop GL 2.1) and the
// GLES renderer draws into it; with --renderer software, or without GL, SDL's own
// renderer draws. Returns the exit status (1 when no window could be made).
#pragma once

#include "desktop/Options.h"

namespace pellowin::desktop {

int runWindow(const Options& options);

}  // namespace pellowin::desktop
