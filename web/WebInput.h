// WebInput.h — the page's input as the game's: touches (every finger), the mouse as
// one finger, Escape and the browser's back action as the back key, and the page
// being hidden and shown again as the host's pause and resume.
//
// Positions arrive in CSS pixels of the window and
// reach the input dispatcher in surface pixels, origin top-left, like every host's.
#pragma once

#include <functional>

namespace pellowin::web {

struct InputHooks {
    // The page was hidden (true) or shown again (false).
    std::function<void(bool hidden)> visibility;
};

// Registers the callbacks on the stage and the window. Call once.
void installInput(InputHooks hooks);

}  // namespace pellowin::web
