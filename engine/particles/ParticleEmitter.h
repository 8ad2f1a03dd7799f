// ParticleEmitter.h — the particle simulation of one emitter, free of drawing.
//
// Per update: emission first (rate = maxParticles / lifespan unless the file gives
// emissionRate), then every particle, including those just born, ages and moves.
// Positions are relative to the emitter origin, y up. Randomness comes from the
// emitter's own generator, so two emitters built with the same seed and fed the
// same steps hold the same particles.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/particles/ParticleConfig.h"

namespace engine {

struct Particle {
    Vec2 position;
    float life = 0;
    std::array<float, 4> color{}, deltaColor{};
    float size = 0, deltaSize = 0;
    float rotation = 0, deltaRotation = 0;   // degrees, clockwise on screen
    // gravity mode
    Vec2 velocity;
    float radialAccel = 0, tangentialAccel = 0;
    // radius mode
    float radius = 0, deltaRadius = 0;
    float theta = 0, omega = 0;              // radians, radians per second
};

class ParticleEmitter {
public:
    ParticleEmitter(const ParticleConfig& config, uint32_t seed);

    void update(float dt);
    // Active again from an empty pool: the whole burst is emitted anew.
    void reset();
    // Emission ends; living particles finish their lives.
    void stop();

    bool isActive() const { return active_; }
    bool isFinished() const { return !active_ && particles_.empty(); }
    int count() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    const ParticleConfig& config() const { return config_; }

private:
    float rnd();   // uniform in [-1, 1]
    void emit(int n);
    Particle spawn();
    void advance(Particle& p, float dt) const;

    ParticleConfig config_;
    uint64_t state_;
    std::vector<Particle> particles_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace engine
