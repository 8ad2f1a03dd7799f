// Menu.h — a layer of image buttons.
//
// The menu takes a touch that starts on one of its items (no other layer sees it),
// shows the item's selected picture while pressed and calls its handler on release
// inside. Items sit at the menu's origin unless moved; the menu is placed where it
// is put, with no automatic alignment. Its touch switch is its own, independent of
// its parent layer's; a new menu has it on.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/render/Sprite.h"

namespace engine {

class MenuItemImage : public Node {
public:
    using Handler = std::function<void(MenuItemImage* sender)>;
    static Ref<MenuItemImage> create(const std::string& normalFile,
                                     const std::string& selectedFile, Handler handler);
    const char* className() const override { return "MenuItemImage"; }
    std::string shownFile() const override;
    void setSelected(bool selected);
    bool isSelected() const;
    void activate();
    void setEnabled(bool enabled);
    bool isEnabled() const;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    MenuItemImage();

private:
    Ref<Texture> normal_, selected_;
    std::string normalFile_;
    Handler handler_;
    bool isSelected_ = false;
    bool isEnabled_ = true;
};

class Menu : public Layer {
public:
    static Ref<Menu> create(const std::vector<Ref<MenuItemImage>>& items);
    const char* className() const override { return "Menu"; }
    bool claimsTouch(const Touch& touch) override;
    bool isLiveMenu() const override { return isTouchEnabled() && isVisible(); }
    void onTouchesBegan(const std::vector<Touch*>& touches) override;
    void onTouchesMoved(const std::vector<Touch*>& touches) override;
    void onTouchesEnded(const std::vector<Touch*>& touches) override;
    void onTouchesCancelled(const std::vector<Touch*>& touches) override;

private:
    // The enabled, visible item under a touch (view pixels), front-most first.
    MenuItemImage* itemAt(Vec2 viewPixels) const;
    Touch* trackedIn(const std::vector<Touch*>& touches) const;

    Ref<MenuItemImage> pressed_;   // held: a handler may remove it mid-press
    int pressedTouch_ = -1;
};

}  // namespace engine
