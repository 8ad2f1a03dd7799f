// Clock.h — where each frame's dt comes from.
//
// Fixed step: every frame lasts exactly `step` seconds (headless runs, tests), so a
// session is reproducible frame for frame. Real time: dt is the time since the
// previous frame, 0 on the first frame and on the first frame after resume (the gap
// while the app was away is not game time), and clamped to 0.1 s so a hitch never
// turns into a jump.
#pragma once

#include <functional>

namespace engine {

class Clock {
public:
    enum class Mode { Real, FixedStep };
    static constexpr double kMaxRealDelta = 0.1;
    static constexpr double kDefaultStep = 1.0 / 60.0;

    // Frames of exactly `step` seconds.
    static Clock fixedStep(double step = kDefaultStep);
    // Frames measured on `nowSeconds` (a monotonic clock when left empty).
    static Clock real(std::function<double()> nowSeconds = {});

    // The dt of the frame about to run.
    double nextFrameDelta();
    // The next frame gets dt 0 (call when the app resumes).
    void markResumed() { fresh_ = true; }

    Mode mode() const { return mode_; }
    double step() const { return step_; }

private:
    Clock(Mode mode, double step, std::function<double()> now);

    Mode mode_;
    double step_;
    std::function<double()> now_;
    bool fresh_ = true;
    double last_ = 0;
};

}  // namespace engine
