// RenderBackend.h — a drawing backend as its owners see it: a batching renderer with
// an output of its own that can be resized, read back and rebuilt after a loss.
//
// The scene graph only ever sees Renderer. Whoever owns the drawing (the runner,
// the Java host's library set-up, tests) holds a RenderBackend: the SDL software
// renderer or the GLES renderer, which differ only in where the pixels end up.
// Render targets are made by the backend the screen draws with, so an offscreen
// picture lives on the same device as the frame.
//
// What both backends share lives here once: the design size (and with it the area
// the front end drops and cuts triangles against), the clear colour, and the one
// registry of the screen's backend.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/BatchingRenderer.h"

namespace engine {

class RenderBackend : public BatchingRenderer {
public:
    ~RenderBackend() override;

    // False when the backend could not be set up; drawing then does nothing.
    virtual bool isReady() const = 0;

    // The area drawing coordinates are written in; 568 x 320 unless changed. Also
    // the area the front end drops and cuts triangles against.
    void setDesignSize(Size design);
    Size designSize() const { return design_; }
    // The drawing output was re-created at width x height pixels (the host's); a
    // backend may draw at less (SurfaceCap.h), which outputSize() then tells.
    virtual void setSurfaceSize(int width, int height) = 0;
    // Pixels of the drawing output, now.
    virtual Size outputSize() const = 0;
    void setClearColor(Color4B color) { clear_ = color; }
    Color4B clearColor() const { return clear_; }

    // The current frame's pixels: RGBA rows top to bottom. Empty on failure.
    virtual std::vector<uint8_t> readPixels(int* width, int* height) = 0;
    // Saves the current frame as a picture without alpha (unless asked); emits a
    // `file` trace event with the path on success; a failure logs.
    bool saveFrame(const std::string& path, bool withAlpha = false);

    // The context was lost (or may have been): every device object is gone. Drops
    // them all and rebuilds one for every live texture and target from memory.
    virtual void contextLost() = 0;
    virtual int deviceTextureCount() const = 0;

    // An offscreen target of width x height on this backend's device, its design
    // size its own pixels and cleared to transparent black; null when none can be made.
    virtual std::unique_ptr<RenderBackend> makeOffscreen(int width, int height) = 0;

    // The backend the screen draws with: the one whose device objects a lost surface
    // takes with it (resetDrawingState()); null when none.
    static RenderBackend* current();

protected:
    RenderBackend();
    // Makes this the screen's backend; `onlyIfNone`: unless one is registered already.
    void registerAsScreen(bool onlyIfNone);
    // Sets up what an offscreen target has: its own pixels as design size, cleared
    // to transparent black.
    void becomeOffscreen(int width, int height);

private:
    Size design_{568, 320};
    Color4B clear_{0, 0, 0, 255};
};

}  // namespace engine
