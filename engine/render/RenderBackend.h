// RenderBackend.h — a drawing backend as its owners see it: a batching renderer with
// an output of its own that can be resized, read back and rebuilt after a loss.
//
// The scene graph only ever sees Renderer. Whoever owns the drawing (the runner,
// the Java host's library set-up, tests) holds a RenderBackend: the SDL software
// renderer or the GLES renderer, which differ only in where the pixels end up.
// Render targets are made by the backend the screen draws with, so an offscreen
// picture lives on the same device as the frame.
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
    // False when the backend could not be set up; drawing then does nothing.
    virtual bool isReady() const = 0;

    // The area drawing coordinates are written in; 568 x 320 unless changed.
    virtual void setDesignSize(Size design) = 0;
    virtual Size designSize() const = 0;
    // The drawing output was re-created at width x height pixels.
    virtual void setSurfaceSize(int width, int height) = 0;
    // Pixels of the drawing output, now.
    virtual Size outputSize() const = 0;
    virtual void setClearColor(Color4B color) = 0;

    // The current frame's pixels: RGBA rows top to bottom. Empty on failure.
    virtual std::vector<uint8_t> readPixels(int* width, int* height) = 0;
    // Saves the current frame as a picture without alpha (unless asked); emits a
    // `file` trace event with the path on success; a failure logs.
    virtual bool saveFrame(const std::string& path, bool withAlpha = false);

    // The device lost (or may have lost) every object: drop them all and rebuild one
    // for every live texture and target.
    virtual void rebuildDeviceTextures() = 0;
    void rebuildDeviceState() override { rebuildDeviceTextures(); }
    virtual int deviceTextureCount() const = 0;

    // An offscreen target of width x height on this backend's device, its design
    // size its own pixels and cleared to transparent black; null when none can be made.
    virtual std::unique_ptr<RenderBackend> makeOffscreen(int width, int height) = 0;

    // The backend the screen draws with (screenRenderer()), or null.
    static RenderBackend* current();
};

}  // namespace engine
