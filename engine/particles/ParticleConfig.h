// ParticleConfig.h — one emitter's parameters as a particle plist describes them.
//
// Units: points, seconds, degrees; y up. Colours are 0..1 per channel, indexed
// r, g, b, a. The values a missing key takes are the defaults written here.
#pragma once

#include <array>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class EmitterMode { Gravity = 0, Radius = 1 };

struct ParticleConfig {
    EmitterMode mode = EmitterMode::Gravity;
    int maxParticles = 0;
    float duration = 0;                     // -1: emits until stopped
    float lifespan = 0, lifespanVariance = 0;
    float angle = 0, angleVariance = 0;
    float emissionRate = 0;                 // 0: maxParticles / lifespan

    Vec2 sourcePosition, sourcePositionVariance;

    // gravity mode
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float radialAccel = 0, radialAccelVariance = 0;
    float tangentialAccel = 0, tangentialAccelVariance = 0;
    bool rotationIsDir = false;

    // radius mode
    float maxRadius = 0, maxRadiusVariance = 0;
    float minRadius = 0, minRadiusVariance = 0;   // minRadius -1: keeps its start radius
    float rotatePerSecond = 0, rotatePerSecondVariance = 0;

    float startSize = 0, startSizeVariance = 0;
    float finishSize = 0, finishSizeVariance = 0;   // finishSize -1: keeps its start size
    float rotationStart = 0, rotationStartVariance = 0;
    float rotationEnd = 0, rotationEndVariance = 0;

    std::array<float, 4> startColor{}, startColorVariance{};
    std::array<float, 4> finishColor{}, finishColorVariance{};

    int blendSource = 770, blendDestination = 771;
    BlendMode blend = BlendMode::Normal;

    std::string textureFileName;
    std::string textureImageData;           // base64, possibly with line breaks
    float yCoordFlipped = 1;
};

}  // namespace engine
