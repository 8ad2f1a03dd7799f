// Sprite.cpp — one picture as a quad the size of its content.
//
// Points equal picture pixels: the content size is the texture size, and any
// other on-screen size comes from the node's scale.
#include "engine/render/Sprite.h"

#include "engine/render/QuadEmitter.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Ref<Sprite> Sprite::create(const std::string& file) {
    Ref<Sprite> sprite = makeRef<Sprite>();
    sprite->setTexture(file);
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(const Ref<Texture>& texture) {
    Ref<Sprite> sprite = makeRef<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

void Sprite::setTexture(const std::string& file) {
    setTexture(TextureCache::instance().add(file));
    file_ = file;
}

void Sprite::setTexture(const Ref<Texture>& texture) {
    texture_ = texture;
    file_ = texture ? texture->name() : std::string();
    if (texture_)
        setContentSize(Size(static_cast<float>(texture_->width()),
                            static_cast<float>(texture_->height())));
    else
        setContentSize(Size());
}

void Sprite::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    if (!texture_ || texture_->empty()) return;
    const Size size = contentSize();
    UvRect uv;
    if (flippedY_) std::swap(uv.top, uv.bottom);
    emitQuad(renderer, texture_.get(), blend_, nodeToWorld, Rect(0, 0, size.width, size.height),
             uv, tintOf(color(), opacity()));
}

}  // namespace engine
