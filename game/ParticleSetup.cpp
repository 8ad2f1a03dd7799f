// ParticleSetup.cpp — the burst layer: arm, wait, play sound, add a fresh emitter.
//
// Depends on the engine's particle system, audio and scheduler; reads My_ScreenSize
// for the phase burst's place.
#include "game/ParticleSetup.h"

#include "engine/services/Services.h"
#include "engine/particles/ParticleSystem.h"
#include "game/common/DesignScale.h"
#include "game/common/Globals.h"

namespace {
constexpr const char* kTimerKey = "ResetTimer";
constexpr const char* kToolPlist = "ToolCompleteParticle.plist";
constexpr const char* kToolSound = "particle 1.mp3";
constexpr const char* kPhasePlist = "PhaseCompleteParticle.plist";
constexpr const char* kPhaseSound = "particle 2.mp3";
}  // namespace

engine::Ref<ParticleSetup> ParticleSetup::create() {
    engine::Ref<ParticleSetup> layer(new ParticleSetup());
    return layer->init() ? layer : nullptr;
}

bool ParticleSetup::init() {
    if (!engine::Layer::init()) return false;
    setPosition(0, 0);
    return true;
}

void ParticleSetup::ResetParticle(bool isPhase, engine::Vec2 at, float delay) {
    burstIsPhase = isPhase ? 1 : 0;
    burstPoint = at;
    scheduleOnce([this](float) { ResetTimer(); }, delay, kTimerKey);
}

void ParticleSetup::ResetTimer() {
    const bool phase = burstIsPhase != 0;
    engine::audio().playEffect(phase ? kPhaseSound : kToolSound);
    engine::Ref<engine::ParticleSystem> emitter =
        engine::ParticleSystem::create(phase ? kPhasePlist : kToolPlist);
    emitter->setScaleX(DesignScaleX(1));
    emitter->setScaleY(DesignScaleY(1));
    if (phase) {
        // Screen units on purpose: the top centre of the visible area, not a
        // reference point.
        emitter->setPosition(My_ScreenSize.width * 0.5f, My_ScreenSize.height);
    } else {
        emitter->setPosition(burstPoint);
    }
    addChild(emitter, phase ? kPhaseBurstZ : kToolBurstZ);
    emitter->resetSystem();
}
