// Menu_test.cpp — a menu claims touches on its items; pressed look; handler on release.
#include "RenderFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/View.h"
#include "engine/input/InputDispatcher.h"
#include "engine/render/Menu.h"

namespace rendertest {
namespace {

using engine::Ref;

// A layer under the menu that counts what reaches it.
class CountingLayer : public engine::Layer {
public:
    int began = 0;
    // Adds the number of touches delivered, not the number of calls.
    void onTouchesBegan(const std::vector<engine::Touch*>& t) override { began += static_cast<int>(t.size()); }
};

// Runs a real scene through the director: a touch-counting layer with a one-item menu above it.
// Tests inject touches through the input dispatcher, step a frame, then look at the counter, the
// item's selected state and the number of handler calls.
class MenuTest : public RenderFixture {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        view_.setFrameSize(engine::Size(568, 320));   // one pixel per design point
        // Frame and design sizes are equal, so touch positions need no scaling, only the vertical
        // flip done by vy.
        view_.setDesignResolutionSize(568, 320, engine::ResolutionPolicy::ExactFit);
        engine::Director::instance().setView(&view_);
        writePicture("up.png", 40, 20, pixels(40, 20, [](int, int) { return Rgba{0, 0, 255, 255}; }));
        writePicture("down.png", 40, 20, pixels(40, 20, [](int, int) { return Rgba{255, 0, 0, 255}; }));
        scene_ = engine::Scene::create();
        below_ = engine::makeRef<CountingLayer>();
        // A plain layer starts with touch off, so without this the counter would stay at 0 and the
        // tests that expect 0 would prove nothing.
        below_->setTouchEnabled(true);
        item_ = engine::MenuItemImage::create("up.png", "down.png",
                                              [this](engine::MenuItemImage*) { ++clicks_; });
        menu_ = engine::Menu::create({item_});
        menu_->setPosition(100, 100);   // the item is centred there
        // Added before the menu so that it lies beneath it and gets only what the menu leaves
        // unclaimed.
        scene_->addChild(below_);
        scene_->addChild(menu_);
        engine::Director::instance().runWithScene(scene_);
        frames(1);
    }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::instance().mainLoop(kStep);
    }
    // Design point → view pixel (y down).
    static float vy(float designY) { return 320 - designY; }
    engine::InputDispatcher& input() { return engine::Director::instance().input(); }

    engine::View view_;
    Ref<engine::Scene> scene_;
    Ref<CountingLayer> below_;
    Ref<engine::MenuItemImage> item_;
    Ref<engine::Menu> menu_;
    int clicks_ = 0;
};

TEST_F(MenuTest, ANewMenuHasItsOwnTouchSwitchOn) {
    EXPECT_TRUE(menu_->isTouchEnabled());
    EXPECT_FALSE(engine::Layer::create()->isTouchEnabled());
}

TEST_F(MenuTest, TouchOnAnItemDoesNotReachTheLayerBelowAndShowsTheSelectedPicture) {
    // The 40 x 20 item centred on (100, 100) covers x 80..120 and y 90..110, so (110, 105) is
    // inside but off centre. In view pixels its y is 320 - 105 = 215.
    input().touchBegan(1, 110, vy(105));
    frames(1);
    EXPECT_EQ(below_->began, 0);
    EXPECT_TRUE(item_->isSelected());
    input().touchEnded(1, 110, vy(105));
    frames(1);
    EXPECT_FALSE(item_->isSelected());
    EXPECT_EQ(clicks_, 1);
}

TEST_F(MenuTest, TouchBesideTheItemsGoesToTheLayerBelow) {
    input().touchBegan(1, 200, vy(200));
    frames(1);
    EXPECT_EQ(below_->began, 1);
    EXPECT_FALSE(item_->isSelected());
}

TEST_F(MenuTest, ReleaseOutsideTheItemDoesNotCallTheHandler) {
    input().touchBegan(1, 100, vy(100));
    frames(1);
    // Dragging the same touch id off the item already clears the pressed look, before any release;
    // the release out there must then leave clicks_ at 0.
    input().touchesMoved({1}, {300}, {vy(300)});
    frames(1);
    EXPECT_FALSE(item_->isSelected());
    input().touchEnded(1, 300, vy(300));
    frames(1);
    EXPECT_EQ(clicks_, 0);
}

TEST_F(MenuTest, DisabledItemClaimsNothing) {
    item_->setEnabled(false);
    // The same point hits the item when it is enabled, so the touch reaching the layer below is
    // due to the disabled state alone.
    input().touchBegan(1, 100, vy(100));
    frames(1);
    EXPECT_EQ(below_->began, 1);
}

}  // namespace
}  // namespace rendertest
