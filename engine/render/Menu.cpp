// Menu.cpp — touch tracking for image buttons.
//
// One press at a time: the touch that began on an item is followed until it ends;
// the item looks selected only while that touch is inside its box, and its handler
// runs when the touch is lifted inside.
#include "engine/render/Menu.h"

#include "engine/core/Director.h"

namespace engine {

// Null entries in the list are skipped; when init() fails, no item is added and the result is
// null.
Ref<Menu> Menu::create(const std::vector<Ref<MenuItemImage>>& items) {
    Ref<Menu> menu = makeRef<Menu>();
    if (!menu->init()) return nullptr;
    for (const auto& item : items)
        if (item) menu->addChild(item);
    menu->setTouchEnabled(true);
    return menu;
}

MenuItemImage* Menu::itemAt(Vec2 viewPixels) const {
    const Vec2 world = Director::instance().convertToGL(viewPixels);
    bool mapped = false;
    const Vec2 local = convertToNodeSpace(world, &mapped);
    // Without a mapping `local` means nothing, so no item can count as hit.
    if (!mapped) return nullptr;
    const auto& items = children();
    // Walked from the last child back, so where boxes overlap the later child takes the touch.
    // Children that are not image items fail the cast and are passed over.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        auto* item = dynamic_cast<MenuItemImage*>(it->get());
        if (item && item->isEnabled() && item->isVisible() &&
            item->boundingBox().containsPoint(local))
            return item;
    }
    return nullptr;
}

// The pointer is borrowed from `touches`, and null means the followed touch is not in this batch.
// Callers test pressed_ first, so the idle id of -1 is not looked up.
Touch* Menu::trackedIn(const std::vector<Touch*>& touches) const {
    for (Touch* touch : touches)
        if (touch && touch->id == pressedTouch_) return touch;
    return nullptr;
}

bool Menu::claimsTouch(const Touch& touch) {
    return isVisible() && isTouchEnabled() && itemAt(touch.location) != nullptr;
}

void Menu::onTouchesBegan(const std::vector<Touch*>& touches) {
    // While an item is held, further touches are ignored; otherwise a second finger could replace
    // pressed_ and leave the first item looking selected.
    if (pressed_ || !isVisible()) return;
    for (Touch* touch : touches) {
        if (!touch) continue;
        if (MenuItemImage* item = itemAt(touch->location)) {
            pressed_ = item;
            pressedTouch_ = touch->id;
            item->setSelected(true);
            return;
        }
    }
}

void Menu::onTouchesMoved(const std::vector<Touch*>& touches) {
    Touch* touch = pressed_ ? trackedIn(touches) : nullptr;
    // Compared with the pressed item itself: sliding onto a neighbour only clears the look, and
    // sliding back restores it.
    if (touch) pressed_->setSelected(itemAt(touch->location) == pressed_.get());
}

void Menu::onTouchesEnded(const std::vector<Touch*>& touches) {
    Touch* touch = pressed_ ? trackedIn(touches) : nullptr;
    if (!touch) return;
    // This reference keeps the item alive once pressed_ is cleared. The press is wiped before
    // activate(), and no member is touched after it, so a handler finds the menu idle and may even
    // drop it.
    Ref<MenuItemImage> item = pressed_;
    const bool inside = itemAt(touch->location) == item.get();
    pressed_ = nullptr;
    pressedTouch_ = -1;
    item->setSelected(false);
    if (inside) item->activate();
}

void Menu::onTouchesCancelled(const std::vector<Touch*>& touches) {
    // Unlike a lift, a cancelled touch ends the press without running the handler.
    if (!pressed_ || !trackedIn(touches)) return;
    pressed_->setSelected(false);
    pressed_ = nullptr;
    pressedTouch_ = -1;
}

}  // namespace engine
