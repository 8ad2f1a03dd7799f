// RenderBackend.cpp — what every backend shares: design size, clear colour, saving a
// frame, the screen's backend.
#include "engine/render/RenderBackend.h"

#include "engine/platform/Trace.h"
#include "engine/render/PngWriter.h"

namespace engine {
namespace {
// Keeps the design size and visible area in step, tracks the screen's backend through one
// non-owning pointer, and saves frames by passing readPixels() output to PngWriter.
RenderBackend* gScreen = nullptr;
}  // namespace

RenderBackend::RenderBackend() { setVisibleArea(Rect(0, 0, design_.width, design_.height)); }

RenderBackend::~RenderBackend() {
    // Destroying an offscreen target must leave the screen's registration alone, hence the
    // comparison.
    if (gScreen == this) gScreen = nullptr;
}

void RenderBackend::setDesignSize(Size design) {
    design_ = design;
    setVisibleArea(Rect(0, 0, design.width, design.height));
}

void RenderBackend::becomeOffscreen(int width, int height) {
    setDesignSize(Size(static_cast<float>(width), static_cast<float>(height)));
    setClearColor(Color4B{0, 0, 0, 0});
}

void RenderBackend::registerAsScreen(bool onlyIfNone) {
    if (!onlyIfNone || !gScreen) gScreen = this;
}

RenderBackend* RenderBackend::current() { return gScreen; }

bool RenderBackend::saveFrame(const std::string& path, bool withAlpha) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba = readPixels(&w, &h);
    // A failed readback leaves the pixels empty, which the writer refuses, so the trace event
    // follows only a picture that was really written.
    if (!PngWriter::write(path, w, h, rgba, withAlpha)) return false;
    Trace::instance().emit("file", TraceFields{{"path", path}});
    return true;
}

}  // namespace engine
