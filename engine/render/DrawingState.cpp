// DrawingState.cpp — the frame's visit, and the engine-wide reset of device objects
// after a surface loss.
//
// The backend the screen draws with holds the device copies a lost surface takes
// with it (under GLES its render targets share its device and are rebuilt with it);
// software render targets of their own keep their pixels.
#include "engine/render/Renderer.h"

#include "engine/core/Node.h"
#include "engine/render/RenderBackend.h"

namespace engine {

void Renderer::drawFrame(Node& scene) {
    beginFrame();
    scene.visit(*this, AffineTransform::identity());
    endFrame();
}

void resetDrawingState() {
    if (RenderBackend* screen = RenderBackend::current()) screen->contextLost();
}

}  // namespace engine
