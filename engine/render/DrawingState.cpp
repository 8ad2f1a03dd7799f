// DrawingState.cpp — engine-wide reset of device objects after a surface loss.
//
// Only the primary renderer holds device copies that a lost surface takes with it;
// render targets draw on their own software surfaces and keep their pixels.
#include "engine/render/Renderer.h"

#include "engine/core/Node.h"

namespace engine {

namespace {
Renderer* gScreenRenderer = nullptr;
}  // namespace

void Renderer::drawFrame(Node& scene) {
    beginFrame();
    scene.visit(*this, AffineTransform::identity());
    endFrame();
}

void setScreenRenderer(Renderer* renderer) { gScreenRenderer = renderer; }
Renderer* screenRenderer() { return gScreenRenderer; }

void resetDrawingState() {
    if (Renderer* renderer = screenRenderer()) renderer->rebuildDeviceState();
}

}  // namespace engine
