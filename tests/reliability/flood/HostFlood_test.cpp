// A host that floods the engine from another thread: callbacks and touches posted
// by the hundred thousand before a frame runs. The queues stay bounded, every frame
// does at most its share of the work, what only its latest value matters for is
// merged past the bound, and touches keep their order and their ends.
//
// Deterministic: a thread posts everything and is joined before the first frame.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/input/InputDispatcher.h"
#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "host/HostEntry.h"
#include "support/Harness.h"

namespace pellowin::reliability {
namespace {

using engine::Director;
using engine::InputDispatcher;

constexpr int kFlood = 100000;
constexpr double kStep = 1.0 / 60.0;

template <class Post>
void fromAnotherThread(Post post) {
    std::thread host(post);
    host.join();
}

std::vector<std::string> logLinesContaining(const std::string& part) {
    std::vector<std::string> lines;
    for (const auto& e : engine::Trace::instance().captured())
        if (e["ev"] == "log" && e["text"].get<std::string>().find(part) != std::string::npos)
            lines.push_back(e["text"].get<std::string>());
    return lines;
}

class EngineFlood : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        Director::instance().reset();
        engine::Trace::instance().setCapture(true);
        engine::Trace::instance().clearCaptured();
    }
    void TearDown() override {
        Director::instance().reset();
        engine::Trace::instance().setCapture(false);
        engine::Trace::instance().clearCaptured();
    }
};

TEST_F(EngineFlood, TasksWaitInABoundedQueueAndEachFrameRunsItsShare) {
    int ran = 0;
    fromAnotherThread([&] {
        for (int i = 0; i < kFlood; ++i) Director::instance().postToMainThread([&ran] { ++ran; });
    });
    EXPECT_EQ(Director::instance().queuedTaskCount(), Director::kMaxQueuedTasks);
    int frames = 0;
    while (Director::instance().queuedTaskCount() > 0) {
        const int before = ran;
        Director::instance().mainLoop(kStep);
        ASSERT_LE(static_cast<size_t>(ran - before), Director::kTasksPerFrame);
        ASSERT_LT(++frames, kFlood) << "the queue never drains";
    }
    EXPECT_EQ(static_cast<size_t>(ran), Director::kMaxQueuedTasks);
    const auto dropped = logLinesContaining("tasks from other threads dropped");
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_NE(dropped[0].find(std::to_string(kFlood - Director::kMaxQueuedTasks)), std::string::npos)
        << dropped[0];
}

// Keyed reports (the view scale) each run, in order, while the queue is under its
// bound; past it they merge into the latest, and the log says so once per flood.
struct KeyedFlood {
    const char* name;
    int posted;        // keyed reports after one plain task
    int expectedRuns;  // keyed reports that run
    bool merged;       // the merge log line is expected
};
void PrintTo(const KeyedFlood& c, std::ostream* os) { *os << c.name; }

class KeyedReports : public EngineFlood, public ::testing::WithParamInterface<KeyedFlood> {};

TEST_P(KeyedReports, RunInOrderUnderTheBoundAndMergeIntoTheLatestPastIt) {
    const KeyedFlood& c = GetParam();
    std::vector<std::string> order;
    Director::instance().postToMainThread([&] { order.push_back("first"); });
    fromAnotherThread([&] {
        for (int i = 0; i < c.posted; ++i)
            Director::instance().postLatestToMainThread("scale", [&order, i] {
                order.push_back("scale " + std::to_string(i));
            });
    });
    for (int frame = 0; frame < 100 && Director::instance().queuedTaskCount() > 0; ++frame)
        Director::instance().mainLoop(kStep);
    ASSERT_EQ(Director::instance().queuedTaskCount(), 0u);

    ASSERT_EQ(order.size(), static_cast<size_t>(c.expectedRuns) + 1);
    EXPECT_EQ(order.front(), "first");
    // The reports queued under the bound, in order; the flood's last report last.
    for (int i = 0; i + 1 < c.expectedRuns; ++i)
        EXPECT_EQ(order[i + 1], "scale " + std::to_string(i));
    EXPECT_EQ(order.back(), "scale " + std::to_string(c.posted - 1));
    EXPECT_EQ(logLinesContaining("keep only the latest").size(), c.merged ? 1u : 0u);
}

constexpr int kUnderBound = static_cast<int>(Director::kMaxQueuedTasks) - 1;  // with "first": full
INSTANTIATE_TEST_SUITE_P(
    Floods, KeyedReports,
    ::testing::Values(KeyedFlood{"two", 2, 2, false},
                      KeyedFlood{"upToTheBound", kUnderBound, kUnderBound, false},
                      KeyedFlood{"oneOverTheBound", kUnderBound + 1, kUnderBound, true},
                      KeyedFlood{"aHundredThousand", kFlood, kUnderBound, true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(EngineFlood, AMergingFloodIsLoggedOnceAndALaterFloodAgain) {
    auto flood = [] {
        fromAnotherThread([] {
            for (int i = 0; i < kFlood; ++i)
                Director::instance().postLatestToMainThread("scale", [] {});
        });
        for (int frame = 0; frame < 100 && Director::instance().queuedTaskCount() > 0; ++frame)
            Director::instance().mainLoop(kStep);
    };
    flood();
    EXPECT_EQ(logLinesContaining("keep only the latest").size(), 1u);
    flood();
    EXPECT_EQ(logLinesContaining("keep only the latest").size(), 2u);
}

// Notes every touch handler call of the frame it runs in.
class CountingLayer : public engine::Layer {
public:
    CountingLayer() { setTouchEnabled(true); }
    void onTouchesBegan(const std::vector<engine::Touch*>& t) override { note('b', t); }
    void onTouchesMoved(const std::vector<engine::Touch*>& t) override { note('m', t); }
    void onTouchesEnded(const std::vector<engine::Touch*>& t) override { note('e', t); }
    void onTouchesCancelled(const std::vector<engine::Touch*>& t) override { note('c', t); }

    std::map<int, std::string> phasesOf;   // touch id → its phases in order, e.g. "bmme"
    int callsThisFrame = 0;

private:
    void note(char phase, const std::vector<engine::Touch*>& touches) {
        ++callsThisFrame;
        for (engine::Touch* t : touches) phasesOf[t->id] += phase;
    }
};

TEST_F(EngineFlood, TouchesStayInOrderWithinTheBoundAndNoneIsLeftDown) {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    auto layer = engine::makeRef<CountingLayer>();
    scene->addChild(layer);
    Director::instance().runWithScene(scene);
    InputDispatcher& input = Director::instance().input();
    // Ten fingers, each down, moved three times, up — over and over.
    fromAnotherThread([&] {
        for (int round = 0; round < kFlood / 50; ++round) {
            for (int id = 0; id < 10; ++id) input.touchBegan(id, 10.0f * id, 5);
            for (int step = 0; step < 3; ++step)
                input.touchesMoved({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, std::vector<float>(10, 1.0f * step),
                                   std::vector<float>(10, 2));
            for (int id = 0; id < 10; ++id) input.touchEnded(id, 10.0f * id, 9);
        }
    });
    EXPECT_LE(input.queuedEventCount(), InputDispatcher::kMaxQueuedEvents + InputDispatcher::kMaxOpenTouches);
    int frames = 0;
    while (input.queuedEventCount() > 0) {
        layer->callsThisFrame = 0;
        Director::instance().mainLoop(kStep);
        ASSERT_LE(static_cast<size_t>(layer->callsThisFrame), InputDispatcher::kEventsPerFrame);
        ASSERT_LT(++frames, kFlood) << "the queue never drains";
    }
    ASSERT_EQ(layer->phasesOf.size(), 10u);
    for (const auto& [id, phases] : layer->phasesOf) {
        // Whole gestures first; once the queue was full only ends came through.
        const size_t lastBegan = phases.rfind('b');
        EXPECT_EQ(phases.back(), 'e') << "touch " << id << " left down: " << phases.substr(lastBegan);
        for (size_t i = 1; i < phases.size(); ++i)
            if (phases[i] == 'b') {
                EXPECT_EQ(phases[i - 1], 'e') << "touch " << id << " began twice";
            }
    }
    EXPECT_EQ(logLinesContaining("touch events dropped").size(), 1u);
}

TEST_F(EngineFlood, AnEventCarriesABoundedNumberOfTouches) {
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    auto layer = engine::makeRef<CountingLayer>();
    scene->addChild(layer);
    Director::instance().runWithScene(scene);
    std::vector<int> ids(kFlood);
    for (int i = 0; i < kFlood; ++i) ids[i] = i;
    Director::instance().input().touchesCancelled(ids, std::vector<float>(kFlood, 1), std::vector<float>(kFlood, 1));
    Director::instance().mainLoop(kStep);
    size_t traced = 0;
    for (const auto& e : engine::Trace::instance().captured())
        traced += e["ev"] == "input";
    EXPECT_EQ(traced, InputDispatcher::kMaxTouchPoints);
}

// The game itself: the host's view-scale and share callbacks flooding before a frame.
// Only the latest scale is applied; share completions wait their turn, a frame's
// share at a time, within the queue's bound.
TEST(GameFlood, TheHostsCallbacksCostAFramesShareOfWorkWhateverTheirNumber) {
    test::Harness h;
    h.advance(1);
    h.clearEvents();
    fromAnotherThread([] {
        for (int i = 0; i < kFlood; ++i) pellowin::hostShareDone();
        for (int i = 0; i < kFlood; ++i) {
            pellowin::hostViewScale(std::to_string(i % 7).c_str());
            pellowin::hostShareDone();
        }
    });
    EXPECT_EQ(Director::instance().queuedTaskCount(), Director::kMaxQueuedTasks + 1)
        << "the bound, and the latest scale on top";
    size_t shares = 0;
    std::vector<std::string> scales;
    for (int frame = 0; frame < 40; ++frame) {
        h.clearEvents();
        h.frames(1);
        size_t sharesThisFrame = 0;
        for (const std::string& line : h.logLines()) {
            if (line.find("View Scale") != std::string::npos) scales.push_back(line);
            sharesThisFrame += line == "Sharing Done";
        }
        ASSERT_LE(sharesThisFrame, Director::kTasksPerFrame);
        shares += sharesThisFrame;
    }
    EXPECT_EQ(scales, std::vector<std::string>{std::to_string((kFlood - 1) % 7) + " View Scale"});
    EXPECT_EQ(shares, Director::kMaxQueuedTasks);
    EXPECT_EQ(Director::instance().queuedTaskCount(), 0u);
}

}  // namespace
}  // namespace pellowin::reliability
