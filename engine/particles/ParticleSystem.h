// ParticleSystem.h — an emitter read from a particle plist.
//
// Finished emitters stay in the tree drawing nothing. Same seed, same particles.
#pragma once

#include <string>

#include "engine/core/Node.h"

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
};

}  // namespace engine
