// DrawingState.cpp — engine-wide reset of device objects after a surface loss.
//
// The backend the screen draws with holds the device copies a lost surface takes
// with it (its render targets share its device); software render targets of their
// own keep their pixels.
#include "engine/render/RenderBackend.h"
#include "engine/render/Renderer.h"

namespace engine {

void resetDrawingState() {
    if (RenderBackend* backend = RenderBackend::current()) backend->rebuildDeviceTextures();
}

}  // namespace engine
