// FrameSink.h — what the director's frame step 5 draws the running scene into.
//
// Core knows no drawing: the renderer interface (engine/render/Renderer.h) implements
// this by bracketing the scene's visit with its frame begin and end.
#pragma once

namespace engine {

class Node;

class FrameSink {
public:
    virtual ~FrameSink() = default;
    // Draws `scene` and everything below it as one frame.
    virtual void drawFrame(Node& scene) = 0;
};

}  // namespace engine
