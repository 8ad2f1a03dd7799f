// DrawingState.cpp — engine-wide reset of device objects after a surface loss.
//
// The backend the screen draws with holds the device copies a lost surface takes
// with it (under GLES its render targets share its device and are rebuilt with it);
// software render targets of their own keep their pixels.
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
