// DrawingState.cpp — engine-wide reset of device objects after a surface loss.
//
// Only the primary renderer holds device copies that a lost surface takes with it;
// render targets draw on their own software surfaces and keep their pixels.
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderer.h"

namespace engine {

void resetDrawingState() {
    if (SdlRenderer* renderer = SdlRenderer::primary()) renderer->rebuildDeviceTextures();
}

}  // namespace engine
