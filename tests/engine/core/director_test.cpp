// Scene switching: end of the asking frame, the later request wins, the hook,
// the `scene` trace event, and a fresh boot after reset().
#include <string>
#include <thread>
#include <vector>

#include "EngineFixture.h"
#include "TestLayers.h"
#include "engine/core/View.h"

using namespace engine;
using enginetest::EngineFixture;
using enginetest::sceneWith;

namespace {

// Exercises the director through whole frames: scene requests, posted tasks, the reset and the
// mapping from view to design coordinates. Scenes carry a named layer, so the trace shows which
// one was switched to, and the journal shows the order in which layers enter and leave. The first
// scene starts inside runWithScene, whereas a replacement needs a frame to run before it lands.
class DirectorTest : public EngineFixture {
protected:
    std::vector<std::string> journal;  // outlives the teardown's scene exit
};

TEST_F(DirectorTest, FirstSceneRunsAtOnceAndIsTracedByItsLayerClass) {
    Director::instance().runWithScene(sceneWith("SplashScreen"));
    ASSERT_NE(Director::instance().runningScene(), nullptr);
    EXPECT_TRUE(Director::instance().runningScene()->isRunning());
    auto scenes = events("scene");
    ASSERT_EQ(scenes.size(), 1u);
    EXPECT_EQ(scenes[0]["name"], "SplashScreen");
    // No frame has run yet, so the event carries frame 0.
    EXPECT_EQ(scenes[0]["frame"], 0);
}

TEST_F(DirectorTest, ReplacementAskedInATimerLandsAtTheEndOfThatFrame) {
    auto first = sceneWith("First", &journal);
    Director::instance().runWithScene(first);
    auto second = sceneWith("Second", &journal);
    Scene* seenDuringAskingFrame = nullptr;
    uint64_t askedIn = 0;
    // The callback only asks for the switch; the running scene has to stay valid until the timers
    // of this frame are through.
    first->scheduleOnce([&](float) {
        Director::instance().replaceScene(second);
        askedIn = frame();
    }, 0.5, "go");
    // A per-frame timer armed later runs after the asking timer in the same frame.
    first->scheduleUpdate([&](float) {
        if (askedIn == frame()) seenDuringAskingFrame = Director::instance().runningScene();
    }, "watch");
    frames(31);
    EXPECT_EQ(askedIn, 30u);
    // The later timer of the asking frame still saw the old scene, which shows that the switch
    // waits for the end of the frame.
    EXPECT_EQ(seenDuringAskingFrame, first.get());
    EXPECT_EQ(Director::instance().runningScene(), second.get());
    auto scenes = events("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Second");
    EXPECT_EQ(scenes[1]["frame"], 30);
    // The old scene leaves before the new one enters, so the two are never on stage together.
    EXPECT_EQ(journal, (std::vector<std::string>{"First enter", "First exit", "Second enter"}));
}

TEST_F(DirectorTest, OfTwoRequestsBeforeOneSwitchTheLaterWins) {
    Director::instance().runWithScene(sceneWith("First"));
    Director::instance().replaceScene(sceneWith("Dropped"));
    Director::instance().replaceScene(sceneWith("Kept"));
    frames(1);
    auto scenes = events("scene");
    // One event for the first scene and one for the kept one; the dropped scene is never traced.
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["name"], "Kept");
}

TEST_F(DirectorTest, ReplaceHookSeesEachSceneAsItBecomesPending) {
    std::vector<std::pair<Scene*, Scene*>> calls;
    Director::instance().setReplaceHook([&](Scene* in, Scene* running) { calls.emplace_back(in, running); });
    auto first = sceneWith("First");
    auto second = sceneWith("Second");
    Director::instance().runWithScene(first);
    Director::instance().replaceScene(second);
    // No frame has run, so both calls came at the time of the request and not at the switch.
    ASSERT_EQ(calls.size(), 2u);
    // The cast makes the pair's second type Scene*; a bare nullptr would give a pair of another
    // type. Nothing was running before the first scene.
    EXPECT_EQ(calls[0], std::make_pair(first.get(), static_cast<Scene*>(nullptr)));
    EXPECT_EQ(calls[1], std::make_pair(second.get(), first.get()));
}

TEST_F(DirectorTest, SceneWithoutALayerIsTracedByItsOwnClass) {
    Director::instance().runWithScene(Scene::create());
    EXPECT_EQ(events("scene").at(0)["name"], "Scene");
}

TEST_F(DirectorTest, MainThreadTasksRunInTheNextFrameBeforeTimers) {
    auto scene = sceneWith("Only");
    Director::instance().runWithScene(scene);
    std::vector<std::string> order;
    scene->scheduleOnce([&](float) { order.push_back("timer"); }, 0.0, "t");
    // Posted after the timer was armed, so the expected order comes from the frame's phases and
    // not from the order of the requests.
    Director::instance().postToMainThread([&] { order.push_back("task"); });
    EXPECT_TRUE(order.empty());
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"task", "timer"}));
}

// A thread with nothing to do until another posts waits on the queue, not on frames.
TEST_F(DirectorTest, WaitingForATaskReturnsOnceOneIsPostedFromAnotherThread) {
    // A timeout of 0 only asks whether something is queued and returns at once.
    EXPECT_FALSE(Director::instance().waitForMainThreadTask(0)) << "nothing is waiting";
    bool ran = false;
    std::thread poster([&ran] { Director::instance().postToMainThread([&ran] { ran = true; }); });
    // The guard is only for a post that never comes.
    EXPECT_TRUE(Director::instance().waitForMainThreadTask(60000));
    poster.join();
    // Waiting does not take the task off the queue; only the frame below runs it.
    EXPECT_TRUE(Director::instance().waitForMainThreadTask(0))
        << "still waiting until a frame runs it";
    frames(1);
    EXPECT_TRUE(ran);
    EXPECT_FALSE(Director::instance().waitForMainThreadTask(0));
}

TEST_F(DirectorTest, ResetAllowsAFreshBoot) {
    View view;
    view.setFrameSize(Size(1136, 640));
    view.setDesignResolutionSize(568, 320, ResolutionPolicy::ExactFit);
    Director::instance().setView(&view);
    auto scene = sceneWith("Old");
    Director::instance().runWithScene(scene);
    int calls = 0;
    scene->schedule([&](float) { ++calls; }, 0.1, "t");
    // Adding 1000 sets a leftover hook apart from a leftover timer, which adds 1 each time it
    // fires.
    Director::instance().setReplaceHook([&](Scene*, Scene*) { calls += 1000; });
    Director::instance().pause();
    // The director is paused, so these frames must not fire the 0.1 s timer; calls is still 0 at
    // the reset.
    frames(5);

    Director::instance().reset();
    EXPECT_EQ(Director::instance().runningScene(), nullptr);
    EXPECT_EQ(Director::instance().frameCount(), 0u);
    EXPECT_EQ(Director::instance().engineTime(), 0.0);
    EXPECT_FALSE(Director::instance().isPaused());
    EXPECT_EQ(Director::instance().view(), nullptr);
    // The test still holds the old scene, so it outlives the reset and can be seen to have left
    // the stage.
    EXPECT_FALSE(scene->isRunning());
    Director::instance().runWithScene(sceneWith("New"));
    // Half a second of frames, enough for the old 0.1 s timer to fire several times had it
    // survived.
    frames(30);
    EXPECT_EQ(calls, 0);  // old timers and the old hook are gone
}

TEST_F(DirectorTest, ExactFitConvertsViewPixelsToDrawingCoordinates) {
    View view;
    // The axes scale differently, 1136 / 568 = 2 across and 960 / 320 = 3 up, so a mix-up between
    // them would show.
    view.setFrameSize(Size(1136, 960));
    view.setDesignResolutionSize(568, 320, ResolutionPolicy::ExactFit);
    Director::instance().setView(&view);
    struct Case { Vec2 pixels, design; };
    // View pixels count down from the top and design units up from the bottom. Pixel (100, 900)
    // gives x = 100 / 2 = 50 and y = (960 - 900) / 3 = 20.
    for (const Case& c : {Case{{0, 960}, {0, 0}}, Case{{1136, 0}, {568, 320}}, Case{{568, 480}, {284, 160}},
                          Case{{100, 900}, {50, 20}}}) {
        Vec2 d = Director::instance().convertToGL(c.pixels);
        EXPECT_FLOAT_EQ(d.x, c.design.x);
        EXPECT_FLOAT_EQ(d.y, c.design.y);
        // The way back must return the original pixel, so both directions have to use the same
        // scale and flip.
        Vec2 back = view.designToView(d);
        EXPECT_FLOAT_EQ(back.x, c.pixels.x);
        EXPECT_FLOAT_EQ(back.y, c.pixels.y);
    }
    EXPECT_EQ(Director::instance().winSize(), Size(568, 320));
}

}  // namespace
