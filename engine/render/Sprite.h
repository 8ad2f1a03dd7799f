// Sprite.h — a node that draws one picture, centred on its position by default.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite : public Node {
public:
    // Never null for a missing file: the sprite exists, draws nothing and has a
    // zero-size box.
    static Ref<Sprite> create(const std::string& file);
    static Ref<Sprite> createWithTexture(const Ref<Texture>& texture);
    Sprite();
    const char* className() const override { return "Sprite"; }
    std::string shownFile() const override { return file_; }

    // Changes the picture (through the texture cache); the content size follows.
    void setTexture(const std::string& file);
    void setTexture(const Ref<Texture>& texture);
    Texture* texture() const { return texture_.get(); }
    void setBlendMode(BlendMode mode) { blend_ = mode; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

private:
    Ref<Texture> texture_;
    std::string file_;
    BlendMode blend_ = BlendMode::Normal;
    bool flippedY_ = false;
};

}  // namespace engine
