// RenderTexture.h — an offscreen target: draw a node tree, save it as a picture.
//
// The target lives on the device the screen draws with (a framebuffer object under
// GLES, a software surface otherwise); what was drawn is read back at end() and kept
// as a picture in memory, so a lost device costs the target, never its picture.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderBackend;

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

    // What was drawn between begin() and end(), as a picture (empty before that);
    // the node itself shows it, centred on its anchor like a sprite.
    Texture* picture() const { return picture_.get(); }
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    RenderTexture();
    ~RenderTexture() override;

private:
    std::unique_ptr<RenderBackend> target_;
    Ref<Texture> picture_;
    bool drawing_ = false;
};

}  // namespace engine
