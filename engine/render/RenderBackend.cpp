// RenderBackend.cpp — what every backend shares: saving a frame, finding the screen's.
#include "engine/render/RenderBackend.h"

#include "engine/platform/Trace.h"
#include "engine/render/PngWriter.h"

namespace engine {

bool RenderBackend::saveFrame(const std::string& path, bool withAlpha) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = readPixels(&w, &h);
    if (!PngWriter::write(path, w, h, rgba, withAlpha)) return false;
    Trace::instance().emit("file", TraceFields{{"path", path}});
    return true;
}

RenderBackend* RenderBackend::current() {
    return dynamic_cast<RenderBackend*>(screenRenderer());
}

}  // namespace engine
