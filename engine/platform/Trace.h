// Trace.h — the event trace: every observable effect, one JSON object per line.
//
// Each line: {"t": seconds of engine time (3 decimals), "frame": n, "ev": kind, ...}.
// Kinds and fields:
//   log       text
//   scene     name
//   audio     op (music, music-volume, effect, effects-volume, stop-effects, pause,
//             resume), file, loop, volume
//   host      class, method, sig, arg (string or null)
//   http      url, tag
//   http-done tag, status, ok, error
//   store     op (set, flush), key, type, value
//   file      path
//   input     kind (touch-began, touch-moved, touch-ended, back, pause, resume,
//             surface, scale), x, y
//   input-state layer (class of the running scene's first layer, or ""), touch, key
//             (that layer's switches), menu (one of its menus takes touches); all
//             false during a transition; traced
//             at frame step 1 whenever it changes
//   notification name (an engine notification was posted)
// New kinds may be added; existing fields keep their meaning.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

using TraceFields = nlohmann::ordered_json;

class Trace {
public:
    static Trace& instance();

    // Writes to `path` from now on (truncates); empty closes the file.
    bool open(const std::string& path);
    // Closes the file. False when a line could not be written in full since open (a
    // full disk): the file then ends early and writeError() says why.
    bool close();
    std::string writeError() const;
    // Keeps events in memory for the test harness (cleared by clearCaptured).
    void setCapture(bool on);
    const std::vector<TraceFields>& captured() const;
    void clearCaptured();

    // Appends an event; `fields` (an object) follows t, frame and ev.
    void emit(const char* ev, TraceFields fields = TraceFields::object());

    // Where t and frame come from (the director installs itself).
    void setClock(std::function<double()> seconds, std::function<uint64_t()> frame);
};

}  // namespace engine
