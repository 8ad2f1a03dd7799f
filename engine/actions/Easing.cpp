// Easing.cpp — the easing curves, pure functions of t in [0, 1], and the action that
// runs another on an eased clock (Easing.h).
//
// The usual closed forms: an exponentially damped sine for elastic-out, four
// parabolic hops for bounce-out, and the cubic with overshoot 1.70158 × 1.525 for
// back-in-out. Each maps 0 to 0 and 1 to 1 exactly.
#include <cmath>
#include <numbers>

#include "engine/actions/Easing.h"

namespace engine::easing {

float elasticOut(float t, float period) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    if (period <= 0.0f) return 1.0f;  // no wave left to draw
    double shift = period / 4.0;
    double wave = std::sin((t - shift) * 2.0 * std::numbers::pi / period);
    return static_cast<float>(std::pow(2.0, -10.0 * t) * wave + 1.0);
}

float bounceOut(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr double k = 7.5625, w = 2.75;
    double x = t;
    if (x < 1.0 / w) return static_cast<float>(k * x * x);
    if (x < 2.0 / w) {
        x -= 1.5 / w;
        return static_cast<float>(k * x * x + 0.75);
    }
    if (x < 2.5 / w) {
        x -= 2.25 / w;
        return static_cast<float>(k * x * x + 0.9375);
    }
    x -= 2.625 / w;
    return static_cast<float>(k * x * x + 0.984375);
}

float backInOut(float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    constexpr double overshoot = 1.70158 * 1.525;
    double x = t * 2.0;
    if (x < 1.0) return static_cast<float>(x * x * ((overshoot + 1.0) * x - overshoot) / 2.0);
    x -= 2.0;
    return static_cast<float>(x * x * ((overshoot + 1.0) * x + overshoot) / 2.0 + 1.0);
}

}  // namespace engine::easing

namespace engine {

EaseAction::EaseAction(const ActionRef& inner, Curve curve)
    : FiniteTimeAction(inner->duration()), inner_(inner), curve_(std::move(curve)) {}

void EaseAction::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::update(float t) { inner_->update(t == 1.0f ? 1.0f : curve_(t)); }

void EaseAction::stop() {
    FiniteTimeAction::stop();
    inner_->stop();
}

}  // namespace engine
