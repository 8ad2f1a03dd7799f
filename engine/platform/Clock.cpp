// Clock.cpp — fixed-step and real-time frame deltas.
#include "engine/platform/Clock.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Clock::Clock(Mode mode, double step, std::function<double()> now)
    : mode_(mode), step_(step), now_(std::move(now)) {}

// The test is written as step > 0, so zero, negative and NaN steps all fall back to kDefaultStep.
Clock Clock::fixedStep(double step) {
    return Clock(Mode::FixedStep, step > 0 ? step : kDefaultStep, {});
}

Clock Clock::real(std::function<double()> nowSeconds) {
    if (!nowSeconds) nowSeconds = monotonicSeconds;
    return Clock(Mode::Real, 0, std::move(nowSeconds));
}

double Clock::nextFrameDelta() {
    if (mode_ == Mode::FixedStep) return step_;
    double now = now_();
    // With last_ 10.0 and now 10.25 the 0.25 s gap gives 0.1; a clock that steps back gives 0.
    double dt = fresh_ ? 0.0 : std::clamp(now - last_, 0.0, kMaxRealDelta);
    fresh_ = false;
    // last_ takes the true reading, so time cut off by the clamp is dropped and not paid back
    // later.
    last_ = now;
    return dt;
}

}  // namespace engine
