// TransitionFade_test.cpp — black in over the first half, swap, black out.
#include "RenderFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/TransitionFade.h"

namespace rendertest {
namespace {

using engine::Director;
using engine::Ref;

class TransitionFadeTest : public RenderFixture {
protected:
    static void frames(int n) {
        for (int i = 0; i < n; ++i) Director::instance().mainLoop(kStep);
    }
    static engine::Node* curtain(engine::Scene* fade) {
        for (const auto& child : fade->children())
            if (std::string(child->className()) == "ColorLayer") return child.get();
        return nullptr;
    }
};

TEST_F(TransitionFadeTest, FadesOutSwapsAtHalfAndFadesIn) {
    Ref<engine::Scene> first = engine::Scene::create();
    Ref<engine::Scene> second = engine::Scene::create();
    Director::instance().runWithScene(first);
    frames(1);
    Ref<engine::TransitionFade> fade = engine::TransitionFade::create(1.0, second);
    ASSERT_TRUE(fade);
    Director::instance().replaceScene(fade);
    frames(1);   // the transition becomes the running scene at the end of this frame
    ASSERT_EQ(Director::instance().runningScene(), fade.get());
    engine::Node* black = curtain(fade.get());
    ASSERT_NE(black, nullptr);

    frames(15);   // a quarter of the way: half-way to black, the old scene shows
    EXPECT_NEAR(black->opacity(), 128, 6);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());

    frames(15);   // half: fully black, scenes swapped
    EXPECT_EQ(black->opacity(), 255);
    EXPECT_FALSE(first->isVisible());
    EXPECT_TRUE(second->isVisible());

    frames(15);
    EXPECT_NEAR(black->opacity(), 128, 6);
    frames(16);   // the end: the incoming scene runs
    EXPECT_EQ(Director::instance().runningScene(), second.get());
}

}  // namespace
}  // namespace rendertest
