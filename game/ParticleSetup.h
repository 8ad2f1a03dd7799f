// ParticleSetup.h — a transparent layer that plays one particle burst with its
// sound, after a delay, when its screen asks.
//
// Two kinds:
//   tool burst   "ToolCompleteParticle.plist" + "particle 1.mp3" at the given point,
//                z 10000 in this layer
//   phase burst  "PhaseCompleteParticle.plist" + "particle 2.mp3", always at the top
//                centre of the screen (W × 0.5, H of My_ScreenSize), z 9990
// The screen adds the layer at (0, 0) above its content (letter map z 800 in part_ls,
// play area z 1000 in particleplay), so a point of the screen layer is the same point
// here. Emitters are scaled to the screen and stay children after they finish.
//
// Arming again while a burst is pending overwrites kind and point but keeps the first
// deadline (the engine's one-shot rule): one burst fires, with the latest request.
// A burst still pending when the scene goes away never fires. The layer takes no
// input.
#pragma once

#include <cstdint>

#include "engine/core/Geometry.h"
#include "engine/core/Layer.h"

class ParticleSetup : public engine::Layer {
public:
    // Null only when the layer's own initialisation fails.
    static engine::Ref<ParticleSetup> create();
    const char* className() const override { return "ParticleSetup"; }
    bool init() override;

    // Arms a burst of the given kind `delay` seconds from now (first deadline stands).
    void ResetParticle(bool isPhase, engine::Vec2 at, float delay);
    // Fires the armed burst; runs only through the schedule ResetParticle sets.
    void ResetTimer();

    static constexpr int kToolBurstZ = 10000;
    static constexpr int kPhaseBurstZ = 9990;

    // --- the armed burst, in declaration order -------------------------------------
    int32_t burstIsPhase = 0;   // 0 tool burst, 1 phase burst
    engine::Vec2 burstPoint;    // where a tool burst goes; unused by the phase burst
};
