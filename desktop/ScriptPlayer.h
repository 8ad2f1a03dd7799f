// ScriptPlayer.h — fires a parsed script's commands at their times.
//
// The runner calls fireDue(now) between frames, with `now` the seconds of runner
// time since launch (frames run × step; it keeps counting while the game is paused,
// so a script can resume it). Every command whose TIME has been reached (within
// 1e-6 s) fires then, in time order and, for equal times, in file order; its effect
// lands in the frame that runs next. A `tap` puts the finger down at once and lifts
// it at the next fireDue, i.e. one frame later. Probes (screenshot, dump) see the
// frame drawn last.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "desktop/Script.h"
#include "desktop/ScriptSink.h"

namespace pellowin::desktop {

class ScriptPlayer {
public:
    ScriptPlayer(std::vector<ScriptCommand> commands, ScriptSink& sink);

    // Fires what is due at `now`; returns how many probes failed in this call.
    int fireDue(double now);
    // Commands not fired yet (beyond the end of a run).
    size_t remaining() const { return commands_.size() - next_; }
    const ScriptCommand* nextCommand() const;

private:
    bool fire(const ScriptCommand& command);

    std::vector<ScriptCommand> commands_;
    size_t next_ = 0;
    ScriptSink& sink_;
    struct Lift {
        float x, y;
    };
    std::optional<Lift> pendingLift_;
};

}  // namespace pellowin::desktop
