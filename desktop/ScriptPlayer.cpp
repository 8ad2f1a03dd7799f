// ScriptPlayer.cpp — timing of script commands (see ScriptPlayer.h).
#include "desktop/ScriptPlayer.h"

#include <algorithm>

namespace pellowin::desktop {
namespace {
// Times are written in decimals and compared against sums of 1/60 steps.
constexpr double kTimeSlack = 1e-6;
}  // namespace

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, ScriptSink& sink)
    : commands_(std::move(commands)), sink_(sink) {
    std::stable_sort(commands_.begin(), commands_.end(),
                     [](const ScriptCommand& a, const ScriptCommand& b) { return a.time < b.time; });
}

const ScriptCommand* ScriptPlayer::nextCommand() const {
    return next_ < commands_.size() ? &commands_[next_] : nullptr;
}

int ScriptPlayer::fireDue(double now) {
    int failures = 0;
    // The lift of last frame's tap comes before anything new, so `tap` then `tap`
    // in consecutive frames is two whole presses.
    if (pendingLift_) {
        Lift lift = *pendingLift_;
        pendingLift_.reset();
        sink_.touchUp(lift.x, lift.y);
    }
    while (next_ < commands_.size() && commands_[next_].time <= now + kTimeSlack) {
        if (!fire(commands_[next_++])) ++failures;
    }
    return failures;
}

bool ScriptPlayer::fire(const ScriptCommand& c) {
    switch (c.op) {
        case ScriptOp::Tap:
            if (pendingLift_) sink_.touchUp(pendingLift_->x, pendingLift_->y);
            sink_.touchDown(c.x, c.y);
            pendingLift_ = Lift{c.x, c.y};
            return true;
        case ScriptOp::Down: sink_.touchDown(c.x, c.y); return true;
        case ScriptOp::Move: sink_.touchMove(c.x, c.y); return true;
        case ScriptOp::Up: sink_.touchUp(c.x, c.y); return true;
        case ScriptOp::Back: sink_.back(); return true;
        case ScriptOp::Pause: sink_.pause(); return true;
        case ScriptOp::Resume: sink_.resume(); return true;
        case ScriptOp::Surface: sink_.surface(c.width, c.height); return true;
        case ScriptOp::Scale: sink_.scale(c.text); return true;
        case ScriptOp::ShareDone: sink_.shareDone(); return true;
        case ScriptOp::Store: sink_.store(c.storeType, c.key, c.value); return true;
        case ScriptOp::Screenshot: return sink_.screenshot(c.text);
        case ScriptOp::Dump: return sink_.dump(c.text);
    }
    return true;
}

}  // namespace pellowin::desktop
