// Module particles (engine/particles; in the README's module table).
// Particle emitters read from particle plists, drawn through render.
// May use: render, actions, core and base; pugixml, zlib.
//
// ParticleSystem.h — an emitter read from a particle plist.
//
// Finished emitters stay in the tree drawing nothing. Same seed, same particles:
// each emitter draws its generator's seed from engine::Random at creation. The
// plist's source position becomes the node's initial position; particles live in
// the node's space and move with it. The texture comes from textureFileName
// (relative to the plist's folder) or else from the embedded textureImageData,
// registered in the texture cache under textureFileName; when neither gives a
// picture a soft white dot is used.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Node.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class ParticleSystem : public Node {
public:
    // A missing or unreadable plist logs one line and gives an emitter that emits
    // nothing (never null).
    static Ref<ParticleSystem> create(const std::string& plistFile);
    const char* className() const override { return "ParticleSystem"; }
    std::string shownFile() const override;
    // Restart from the beginning: emits its whole burst from now on.
    void resetSystem();
    void stopSystem();
    bool isActive() const;
    int particleCount() const;
    bool isFinished() const;

    // Per-frame simulation runs only while on stage (a timer keyed "particles").
    void onEnter() override;
    void onExit() override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    const ParticleEmitter& emitter() const { return *emitter_; }
    Texture* texture() const { return texture_.get(); }
    // Advances the simulation by `dt` (what the per-frame timer calls).
    void step(float dt);

    ParticleSystem();
    ~ParticleSystem() override;

private:
    void loadTexture(const std::string& plistFile);

    std::string file_;
    Ref<Texture> texture_;
    std::unique_ptr<ParticleEmitter> emitter_;
    std::vector<Vertex> vertices_;   // reused every frame
    std::vector<int> indices_;
};

}  // namespace engine
