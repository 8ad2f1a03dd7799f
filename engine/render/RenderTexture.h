// RenderTexture.h — an offscreen target: draw a node tree, save it as a picture.
#pragma once

#include <string>

#include "engine/core/Node.h"

namespace engine {

class RenderTexture : public Node {
public:
    static Ref<RenderTexture> create(int width, int height);
    const char* className() const override { return "RenderTexture"; }
    void begin();                 // clears to transparent black
    // Draws `root` as a root: its own transform only, not its parents'.
    void drawTree(Node* root);
    void end();
    // Saves into the writable directory; the extension chooses the format. With
    // `withAlpha` false the PNG has no alpha channel. True on success.
    bool saveToFile(const std::string& fileName, bool withAlpha = false);
};

}  // namespace engine
