// Input routing: front-most first, menu claims, began-seen rule, back key,
// blocking during transitions, and the `input` trace.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"

using namespace engine;

namespace {

// Sends touches and back keys to the director's input dispatcher and compares the handler calls
// they cause with expected lines. Events go in through input(), and a test runs a frame before it
// reads the log, because delivery happens in the main loop. ProbeLayers write into one shared log,
// so its order is the order of delivery across layers. The fixture resets the director before and
// after each test, and captures the trace so that input events can be checked too.
constexpr double kStep = 1.0 / 60.0;

// Writes "<name> <phase> <ids>" for every handler call; claims touches that start
// left of `claimBelowX` when that is set.
class ProbeLayer : public Layer {
public:
    // The log is borrowed from the fixture. The default of -1 claims no touch at the coordinates
    // used here.
    ProbeLayer(std::string name, std::vector<std::string>* log, float claimBelowX = -1)
        : name_(std::move(name)), log_(log), claimBelowX_(claimBelowX) {
        // A plain layer starts with touches off, so a probe has to switch them on to hear
        // anything.
        setTouchEnabled(true);
    }
    // The comparison is strict: a touch exactly at the limit is not claimed.
    bool claimsTouch(const Touch& t) override { return t.location.x < claimBelowX_; }
    void onTouchesBegan(const std::vector<Touch*>& t) override { note("began", t); }
    void onTouchesMoved(const std::vector<Touch*>& t) override { note("moved", t); }
    void onTouchesEnded(const std::vector<Touch*>& t) override { note("ended", t); }
    void onTouchesCancelled(const std::vector<Touch*>& t) override { note("cancelled", t); }
    void onBackKey() override { log_->push_back(name_ + " back"); }
    // Runs inside the began handler, which lets a test change the tree while a touch is still
    // being delivered.
    std::function<void()> afterBegan;
    // A copy of the touch, so tests can read it after the handler returned without relying on the
    // pointers it was given.
    Touch lastTouch;

private:
    // Writes one line per call, not per touch, so "a moved 7 8" proves that both arrived together.
    // The first touch of the batch is the one kept. The hook comes last, when the line and the
    // copy are already stored, because it may alter the tree.
    void note(const char* phase, const std::vector<Touch*>& touches) {
        std::string line = name_ + " " + phase;
        for (Touch* t : touches) line += " " + std::to_string(t->id);
        log_->push_back(line);
        if (!touches.empty()) lastTouch = *touches.front();
        if (std::string(phase) == "began" && afterBegan) afterBegan();
    }
    std::string name_;
    std::vector<std::string>* log_;
    float claimBelowX_;
};

class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        Director::instance().reset();
        // Switched on after the reset and then emptied, so that the list holds events of this
        // test.
        Trace::instance().setCapture(true);
        Trace::instance().clearCaptured();
        scene = Scene::create();
    }
    void TearDown() override {
        Director::instance().reset();
        Trace::instance().setCapture(false);
    }
    // The returned reference keeps the layer alive after it has been removed from its parent,
    // until the test drops it.
    Ref<ProbeLayer> add(Node* parent, const std::string& name, int z = 0, float claimBelowX = -1) {
        auto layer = makeRef<ProbeLayer>(name, &log, claimBelowX);
        parent->addChild(layer, z);
        return layer;
    }
    // Kept apart from SetUp so that each test can build its layers before the scene goes on stage.
    void run() { Director::instance().runWithScene(scene); }
    static void frame() { Director::instance().mainLoop(kStep); }
    static InputDispatcher& input() { return Director::instance().input(); }

    std::vector<std::string> log;
    Ref<Scene> scene;
};

// The order is the reverse of drawing: z 5 first, then inner before base because a child lies over
// its parent, then z -1. The layer at z 9 would be first but has touches off.
TEST_F(InputTest, TouchGoesToEveryEnabledLayerFrontMostFirst) {
    auto back = add(scene.get(), "back", -1);
    auto base = add(scene.get(), "base", 0);
    add(base.get(), "inner", 0);
    add(scene.get(), "top", 5);
    auto off = add(scene.get(), "off", 9);
    off->setTouchEnabled(false);
    run();
    input().touchBegan(1, 10, 10);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"top began 1", "inner began 1", "base began 1", "back began 1"}));
}

// At x = 50, below 100, the menu claims touch 1 and gets its end alone too. At 300 it does not
// claim, so both layers hear touch 2, the menu first.
TEST_F(InputTest, ClaimingLayerTakesTheTouchAlone) {
    add(scene.get(), "game", 0);
    add(scene.get(), "menu", 1, /*claimBelowX=*/100);
    run();
    input().touchBegan(1, 50, 10);   // on an item: claimed
    input().touchEnded(1, 50, 10);
    input().touchBegan(2, 300, 10);  // elsewhere: everybody
    input().touchEnded(2, 300, 10);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"menu began 1", "menu ended 1", "menu began 2",
                                             "game began 2", "menu ended 2", "game ended 2"}));
}

// Layer b was off when touch 7 began, so it hears nothing more of it, even in a batch shared with
// touch 8: a gets "moved 7 8" and b gets "moved 8".
TEST_F(InputTest, LayerSeesTheRestOfATouchOnlyIfItSawItsBegan) {
    auto a = add(scene.get(), "a", 1);
    auto b = add(scene.get(), "b", 0);
    b->setTouchEnabled(false);
    run();
    input().touchBegan(7, 10, 10);
    frame();
    b->setTouchEnabled(true);  // too late for touch 7
    input().touchBegan(8, 20, 20);
    // The three lists run in parallel: touch 7 goes to (11, 12) and touch 8 to (21, 22).
    input().touchesMoved({7, 8}, {11, 21}, {12, 22});
    input().touchEnded(7, 11, 12);
    input().touchesCancelled({8}, {21}, {22});
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a began 7", "a began 8", "b began 8", "a moved 7 8",
                                             "b moved 8", "a ended 7", "a cancelled 8",
                                             "b cancelled 8"}));
    // The last call was the cancel of touch 8; its previous location is where the move had left
    // it, not the start at (20, 20).
    EXPECT_EQ(a->lastTouch.previousLocation, Vec2(21, 22));
}

// Each move shifts the current location into the previous one, while the start keeps the value
// from the began: (5, 6), then (7, 8), then (9, 10).
TEST_F(InputTest, TouchCarriesPreviousAndStartLocations) {
    auto a = add(scene.get(), "a");
    run();
    input().touchBegan(1, 5, 6);
    input().touchesMoved({1}, {7}, {8});
    input().touchesMoved({1}, {9}, {10});
    frame();
    EXPECT_EQ(a->lastTouch.location, Vec2(9, 10));
    EXPECT_EQ(a->lastTouch.previousLocation, Vec2(7, 8));
    EXPECT_EQ(a->lastTouch.startLocation, Vec2(5, 6));
}

// Key input has its own switch: c is front-most and takes touches, yet hears no back key. Hearing
// it in b does not keep it from a.
TEST_F(InputTest, BackKeyGoesToKeyEnabledLayers) {
    auto a = add(scene.get(), "a", 0);
    auto b = add(scene.get(), "b", 1);
    add(scene.get(), "c", 2);
    a->setKeyEnabled(true);
    b->setKeyEnabled(true);
    run();
    input().backKey();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"b back", "a back"}));
}

// Adds a name and nothing else; the test ends the transition itself through finish().
class StillTransition : public TransitionScene {
public:
    const char* className() const override { return "StillTransition"; }
};

// Both scenes have a key-enabled layer, so an empty log shows that neither side of the transition
// gets input.
TEST_F(InputTest, InputIsDroppedWhileATransitionRuns) {
    auto a = add(scene.get(), "a");
    a->setKeyEnabled(true);
    run();
    auto next = Scene::create();
    add(next.get(), "next")->setKeyEnabled(true);
    auto transition = makeRef<StillTransition>();
    ASSERT_TRUE(transition->initWithDuration(1.0, next));
    Director::instance().replaceScene(transition);
    frame();
    ASSERT_TRUE(Director::instance().isInTransition());
    input().touchBegan(1, 10, 10);
    input().backKey();
    frame();
    EXPECT_TRUE(log.empty());
    transition->finish();
    // Lets the next scene take over before new input is sent.
    frame();
    input().touchEnded(1, 10, 10);  // its began was dropped: nobody hears the end
    input().backKey();
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"next back"}));
}

// The touch would reach the rear layer right after the front one. It must get neither the began
// nor the end once the front handler has removed it.
TEST_F(InputTest, HandlerMayRemoveALayerBehindIt) {
    auto front = add(scene.get(), "front", 1);
    auto behind = add(scene.get(), "behind", 0);
    Layer* raw = behind.get();
    front->afterBegan = [raw] { raw->removeFromParent(); };
    // Leaves the scene's reference as the last one the test knows of, so the removal can destroy
    // the layer in the middle of a delivery; the hook therefore uses the raw pointer.
    behind = nullptr;
    run();
    input().touchBegan(1, 10, 10);
    input().touchEnded(1, 10, 10);
    frame();
    EXPECT_EQ(log, (std::vector<std::string>{"front began 1", "front ended 1"}));
}

TEST_F(InputTest, EveryQueuedEventIsTracedWithKindAndPosition) {
    add(scene.get(), "a");
    run();
    // Events may come from another thread than the one running the main loop. Joining before the
    // frame makes sure that all four are waiting when it starts, in the order they were sent.
    std::thread platform([] {
        input().touchBegan(1, 10, 20);
        input().touchesMoved({1}, {11}, {21});
        input().touchEnded(1, 12, 22);
        input().backKey();
    });
    platform.join();
    frame();
    std::vector<TraceFields> inputs;
    // The capture holds other kinds of events as well, so it is filtered before counting.
    for (const auto& e : Trace::instance().captured()) {
        if (e["ev"] == "input") inputs.push_back(e);
    }
    ASSERT_EQ(inputs.size(), 4u);
    EXPECT_EQ(inputs[0]["kind"], "touch-began");
    EXPECT_EQ(inputs[0]["x"], 10.0);
    EXPECT_EQ(inputs[0]["y"], 20.0);
    EXPECT_EQ(inputs[1]["kind"], "touch-moved");
    EXPECT_EQ(inputs[2]["kind"], "touch-ended");
    EXPECT_EQ(inputs[2]["x"], 12.0);
    EXPECT_EQ(inputs[3]["kind"], "back");
    // The single frame run since the director's reset is number 1.
    EXPECT_EQ(inputs[0]["frame"], 1);
}

}  // namespace
