// MenuItemImage.cpp — a button picture with a pressed look and a handler.
//
// The item's content size is its normal picture's; the selected picture is drawn
// in the same box while pressed (when it has one).
#include "engine/render/Menu.h"

#include "engine/render/QuadEmitter.h"
#include "engine/render/TextureCache.h"

namespace engine {

MenuItemImage::MenuItemImage() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Ref<MenuItemImage> MenuItemImage::create(const std::string& normalFile,
                                         const std::string& selectedFile, Handler handler) {
    Ref<MenuItemImage> item = makeRef<MenuItemImage>();
    item->normalFile_ = normalFile;
    item->normal_ = TextureCache::instance().add(normalFile);
    item->selected_ = TextureCache::instance().add(selectedFile);
    item->handler_ = std::move(handler);
    item->setContentSize(Size(static_cast<float>(item->normal_->width()),
                              static_cast<float>(item->normal_->height())));
    return item;
}

std::string MenuItemImage::shownFile() const { return normalFile_; }

void MenuItemImage::setSelected(bool selected) { isSelected_ = selected; }
bool MenuItemImage::isSelected() const { return isSelected_; }
void MenuItemImage::setEnabled(bool enabled) { isEnabled_ = enabled; }
bool MenuItemImage::isEnabled() const { return isEnabled_; }

void MenuItemImage::activate() {
    // The handler may remove this item (or its whole scene): keep it alive to the end.
    Ref<MenuItemImage> keepAlive(this);
    if (isEnabled_ && handler_) handler_(this);
}

void MenuItemImage::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    Texture* picture = isSelected_ && !selected_->empty() ? selected_.get() : normal_.get();
    if (picture->empty()) return;
    const Size size = contentSize();
    emitQuad(renderer, picture, BlendMode::Normal, nodeToWorld, Rect(0, 0, size.width, size.height),
             UvRect{}, tintOf(color(), opacity()));
}

}  // namespace engine
