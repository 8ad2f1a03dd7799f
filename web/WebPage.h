// WebPage.h — the browser page as the game's host.
//
// The page (web/shell.html, web/page.js) owns the canvas and gives the program its
// options as a command line made from the address's query (the desktop program's
// options: `?seed=3`, `?analytics-endpoint=URL`, and for tests `?headless&seconds=20
// &script=tour.txt&trace=trace.jsonl`). Playing, frames run on the browser's
// animation frames (emscripten_set_main_loop) with the real clock, audio through
// SDL2_mixer (Web Audio) and input from the page. A script runs the desktop headless
// runner's way instead: fixed 1/60 s steps, recorded audio, seed 1, several steps
// per animation frame, and the page hears `pellowinExit(status)` when it is over.
#pragma once

#include <string>
#include <vector>

namespace pellowin::web {

// Sets up and starts the main loop; returns at once (the browser runs the frames).
// Non-zero: the run could not start (the status the page is told).
int startPage(const std::vector<std::string>& args);

}  // namespace pellowin::web
