// ParticleEmitter.cpp — emission, spawning and the per-frame update.
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Simulates one emitter's particles from a fixed configuration and a seeded random sequence. Each
// update() works out how many particles are due, spawns them, advances every particle by the frame
// time and then erases the dead ones. spawn() draws the start and end values once and stores the
// change per second, so advance() needs no randomness. Stopping ends only the emission; live
// particles play on as long as update() is called.
constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

float clamp01(float v) { return std::min(1.0f, std::max(0.0f, v)); }

}  // namespace

ParticleEmitter::ParticleEmitter(const ParticleConfig& config, uint32_t seed)
    : config_(config), state_(0x9E3779B97F4A7C15ull ^ seed) {
    // max() matters here: a negative count converted to size_t would become a huge reservation.
    particles_.reserve(static_cast<size_t>(std::max(0, config_.maxParticles)));
}

// Returns a value from -1 to 1, so base + variance * rnd() spreads evenly to both sides of the
// base. The top 53 bits fit a double exactly; half of their range maps to 0.
float ParticleEmitter::rnd() {
    // splitmix64: tiny, fast and the same on every platform.
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<float>(static_cast<double>(z >> 11) / 9007199254740992.0 * 2.0 - 1.0);
}

void ParticleEmitter::reset() {
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
    for (Particle& p : particles_) p.life = 0;   // gone at the next update
}

void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0;
}

// With maxParticles 100, lifespan 2 and no emissionRate, the rate is 50 per second and the
// interval 0.02 s. A dt of 0.05 makes two particles due and leaves 0.01 s in the counter for the
// next frame.
void ParticleEmitter::update(float dt) {
    const int capacity = std::max(0, config_.maxParticles);
    if (active_) {
        const float rate = config_.emissionRate > 0 ? config_.emissionRate
                           : config_.lifespan > 0   ? capacity / config_.lifespan
                                                    : 0;
        if (rate > 0) {
            const float interval = 1.0f / rate;
            // Time is not collected while the emitter is full, so a long full spell does not end
            // in a burst.
            if (count() < capacity) emitCounter_ += dt;
            const int due = static_cast<int>(std::floor(emitCounter_ / interval));
            const int n = std::min(capacity - count(), due);
            emit(n);
            emitCounter_ -= n * interval;
        } else if (config_.lifespan <= 0) {
            emit(capacity - count());   // no lifespan: fill to capacity at once
        }
        elapsed_ += dt;
        // Tested after emitting, so the frame that passes the duration still spawns its particles;
        // a duration of 0 emits during one update.
        if (config_.duration != -1 && elapsed_ > config_.duration) stop();
    }
    // Particles spawned above are advanced by the full dt in the same frame.
    for (Particle& p : particles_) advance(p, dt);
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.life <= 0; }),
                     particles_.end());
}

void ParticleEmitter::emit(int n) {
    for (int i = 0; i < n; ++i) particles_.push_back(spawn());
}

// Each rnd() call moves the shared sequence on, so adding, removing or reordering one changes
// every value drawn after it.
Particle ParticleEmitter::spawn() {
    const ParticleConfig& c = config_;
    Particle p;
    p.life = std::max(0.0f, c.lifespan + c.lifespanVariance * rnd());
    // Zero life gives zero rates instead of a division by zero; advance() ends such a particle
    // anyway.
    const float invLife = p.life > 0 ? 1.0f / p.life : 0;
    for (int k = 0; k < 4; ++k) {
        const float start = clamp01(c.startColor[k] + c.startColorVariance[k] * rnd());
        const float end = clamp01(c.finishColor[k] + c.finishColorVariance[k] * rnd());
        p.color[k] = start;
        // Change per second: from 1 to 0 over a life of 2 s is -0.5.
        p.deltaColor[k] = (end - start) * invLife;
    }
    p.size = std::max(0.0f, c.startSize + c.startSizeVariance * rnd());
    if (c.finishSize != -1) {
        const float end = std::max(0.0f, c.finishSize + c.finishSizeVariance * rnd());
        p.deltaSize = (end - p.size) * invLife;
    }
    const float rot0 = c.rotationStart + c.rotationStartVariance * rnd();
    const float rot1 = c.rotationEnd + c.rotationEndVariance * rnd();
    p.rotation = rot0;
    p.deltaRotation = (rot1 - rot0) * invLife;
    // Relative to the emitter's origin; sourcePosition is not added here.
    p.position = Vec2(c.sourcePositionVariance.x * rnd(), c.sourcePositionVariance.y * rnd());

    if (c.mode == EmitterMode::Gravity) {
        const float a = (c.angle + c.angleVariance * rnd()) * kRadiansPerDegree;
        const float s = c.speed + c.speedVariance * rnd();
        p.velocity = Vec2(std::cos(a) * s, std::sin(a) * s);
        p.radialAccel = c.radialAccel + c.radialAccelVariance * rnd();
        p.tangentialAccel = c.tangentialAccel + c.tangentialAccelVariance * rnd();
        // Turns the particle along its start velocity, with the sign reversed: flying straight up
        // gives -90 degrees. deltaRotation still applies afterwards.
        if (c.rotationIsDir)
            p.rotation = -std::atan2(p.velocity.y, p.velocity.x) / kRadiansPerDegree;
    } else {
        // In this mode advance() works the position out from theta and radius, replacing the one
        // set above before the first update ends.
        p.radius = c.maxRadius + c.maxRadiusVariance * rnd();
        if (c.minRadius != -1) {
            const float end = c.minRadius + c.minRadiusVariance * rnd();
            p.deltaRadius = (end - p.radius) * invLife;
        }
        p.theta = (c.angle + c.angleVariance * rnd()) * kRadiansPerDegree;
        p.omega = (c.rotatePerSecond + c.rotatePerSecondVariance * rnd()) * kRadiansPerDegree;
    }
    return p;
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    p.life -= dt;
    if (p.life <= 0) return;
    const float flip = config_.yCoordFlipped;
    if (config_.mode == EmitterMode::Gravity) {
        Vec2 radial;
        const float length = std::sqrt(p.position.x * p.position.x + p.position.y * p.position.y);
        // At the origin there is no direction to take, and dividing by zero would spread NaN into
        // the velocity.
        if (length > 0) radial = Vec2(p.position.x / length, p.position.y / length);
        // The radial direction turned a quarter counterclockwise: (1, 0) becomes (0, 1).
        const Vec2 tangential(-radial.y, radial.x);
        const Vec2 acc = config_.gravity + radial * p.radialAccel + tangential * p.tangentialAccel;
        // Velocity changes first, so the position step already uses this frame's acceleration.
        p.velocity = p.velocity + acc * dt;
        p.position = p.position + p.velocity * (dt * flip);
    } else {
        p.theta += p.omega * dt;
        p.radius += p.deltaRadius * dt;
        // The minus signs put angle 0 on the left: radius 10 gives (-10, 0).
        p.position = Vec2(-std::cos(p.theta) * p.radius, -std::sin(p.theta) * p.radius * flip);
    }
    for (int k = 0; k < 4; ++k) p.color[k] += p.deltaColor[k] * dt;
    // The clamp keeps a shrinking particle from reaching a negative size.
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.rotation += p.deltaRotation * dt;
}

}  // namespace engine
