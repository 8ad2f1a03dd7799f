// Values of the leaf actions at chosen times, from a node at (100, 50), scale 1,
// rotation 0, opacity 255, stepped at 1/60 s.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "FrameStepper.h"

namespace engine::test {
namespace {

// Runs each leaf action from the same starting node and compares position, scale, rotation and
// opacity together, so a change to a property the action should leave alone fails too. A table row
// holds a factory, a frame count and the expected state; the parameterized test builds the action,
// starts it, steps it and reads the node. The defaults here describe the untouched node, so a row
// lists fields only up to the last one that changes. The plain tests further down cover
// restarting, the moment a start value is taken, and two actions sharing one node.
struct Expected {
    Vec2 position{100, 50};
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    int opacity = 255;
};

// The row keeps a factory instead of an action, so the action is built inside the test that runs
// it and no progress is carried from one test to another.
struct ValueCase {
    std::string name;
    std::function<ActionRef()> make;
    int frames;
    Expected expected;
    bool done;
};
void PrintTo(const ValueCase& c, std::ostream* os) { *os << c.name; }

class PropertyValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(PropertyValue, MatchesAtTime) {
    const ValueCase& c = GetParam();
    Ref<Node> node = makeTestNode();
    ActionRef action = c.make();
    action->startWithTarget(node.get());
    stepFrames(*action, c.frames);

    // Positions, scales and angles get a tolerance because they come from many steps of 1/60 s in
    // floating point; opacity is a whole number and must match exactly.
    EXPECT_NEAR(node->position().x, c.expected.position.x, 1e-3);
    EXPECT_NEAR(node->position().y, c.expected.position.y, 1e-3);
    EXPECT_NEAR(node->scaleX(), c.expected.scaleX, 1e-5);
    EXPECT_NEAR(node->scaleY(), c.expected.scaleY, 1e-5);
    EXPECT_NEAR(node->rotation(), c.expected.rotation, 1e-3);
    EXPECT_EQ(node->opacity(), c.expected.opacity);
    EXPECT_EQ(action->isDone(), c.done);
}

// Each arc of a jump is 4·h·f·(1 − f): at a quarter of one arc that is 0.75·h.
constexpr float kQuarterArcLift = 0.75f;

// The inner braces fill Expected in field order: {{150, 100}} sets the position alone, while a
// scale or opacity row repeats {100, 50} and the values before its own to reach the right field.
// Rows of zero duration use one frame, because starting an action does not yet apply it.
INSTANTIATE_TEST_SUITE_P(
    Actions, PropertyValue,
    ::testing::Values(
        ValueCase{"MoveToHalfway",
                  [] {
                      return MoveTo(1, {200, 150});
                  },
                  30,
                  {{150, 100}},
                  false},
        ValueCase{"MoveToLandsExactly",
                  [] {
                      return MoveTo(1, {200, 150});
                  },
                  60,
                  {{200, 150}},
                  true},
        ValueCase{"MoveToStaysAfterEnd",
                  [] {
                      // 30 frames past the end, the node must still stand on the goal, so stepping
                      // a finished action may not carry it further.
                      return MoveTo(1, {200, 150});
                  },
                  90,
                  {{200, 150}},
                  true},
        ValueCase{"MoveByQuarter",
                  [] {
                      // 30 frames are 0.5 s of 2 s, a quarter: 100 − 25 = 75 and 50 + 10 = 60.
                      return MoveBy(2, {-100, 40});
                  },
                  30,
                  {{75, 60}},
                  false},
        ValueCase{"MoveByWhole",
                  [] {
                      return MoveBy(2, {-100, 40});
                  },
                  120,
                  {{0, 90}},
                  true},
        ValueCase{"ZeroMoveToAtOnce",
                  [] {
                      return MoveTo(0, {7, 8});
                  },
                  1,
                  {{7, 8}},
                  true},
        ValueCase{
            "ScaleUniformHalfway", [] { return ScaleTo(1, 3.0f); }, 30, {{100, 50}, 2, 2}, false},
        ValueCase{"ScaleXYHalfway",
                  [] { return ScaleTo(0.5, 2.0f, 0.0f); },
                  15,
                  {{100, 50}, 1.5f, 0.5f},
                  false},
        ValueCase{"ScaleToZeroAtOnce", [] { return ScaleTo(0, 0.0f); }, 1, {{100, 50}, 0, 0}, true},
        ValueCase{
            "RotateToHalfway", [] { return RotateTo(1, 90); }, 30, {{100, 50}, 1, 1, 45}, false},
        ValueCase{"RotateByQuarter",
                  [] { return RotateBy(1, -720); },
                  15,
                  {{100, 50}, 1, 1, -180},
                  false},
        ValueCase{
            "RotateByWhole", [] { return RotateBy(1, 1440); }, 60, {{100, 50}, 1, 1, 1440}, true},
        ValueCase{
            "FadeHalfway", [] { return FadeTo(1, 55); }, 30, {{100, 50}, 1, 1, 0, 155}, false},
        ValueCase{"FadeAtOnce", [] { return FadeTo(0, 150); }, 1, {{100, 50}, 1, 1, 0, 150}, true},
        ValueCase{"JumpTopOfFirstArc",
                  [] {
                      // Two arcs in 60 frames make each 30 frames long, so frame 15 is the top of
                      // the first: 4 · 40 · 0.5 · 0.5 = 40 above y = 50.
                      return JumpBy(1, {100, 0}, 40, 2);
                  },
                  15,
                  {{125, 90}},
                  false},
        ValueCase{"JumpBetweenArcs",
                  [] {
                      return JumpBy(1, {100, 0}, 40, 2);
                  },
                  30,
                  {{150, 50}},
                  false},
        ValueCase{"JumpEndsOnDisplacement",
                  [] {
                      // The displacement's own y is added to the arc, and the arc is back at zero
                      // at the end, which leaves 50 + 20 = 70.
                      return JumpBy(1, {100, 20}, 40, 2);
                  },
                  60,
                  {{200, 70}},
                  true},
        ValueCase{"DipBelowAtMiddle",
                  [] {
                      // A negative height turns the arc downwards: its middle is 10 below the
                      // start.
                      return JumpBy(2, {0, 0}, -10, 1);
                  },
                  60,
                  {{100, 40}},
                  false},
        ValueCase{"DipQuarter",
                  [] {
                      return JumpBy(2, {0, 0}, -10, 1);
                  },
                  30,
                  {{100, 50 - 10 * kQuarterArcLift}},
                  false},
        ValueCase{"DelayChangesNothing", [] { return Delay(1); }, 30, {}, false}),
    [](const auto& row) { return row.param.name; });

TEST(PropertyActions, ShowAndHideSetVisibilityInTheFirstStep) {
    Ref<Node> node = makeTestNode();
    ActionRef hide = Hide();
    hide->startWithTarget(node.get());
    EXPECT_TRUE(node->isVisible());
    // A step of zero time is enough, since an instant action completes by being stepped and not by
    // time passing.
    hide->step(0);
    EXPECT_FALSE(node->isVisible());
    EXPECT_TRUE(hide->isDone());

    ActionRef show = Show();
    show->startWithTarget(node.get());
    show->step(kFrame);
    EXPECT_TRUE(node->isVisible());
    // The action used no time, so the whole frame is reported as left over.
    EXPECT_DOUBLE_EQ(show->overflow(), kFrame);
}

TEST(PropertyActions, CallFuncCallsOncePerRun) {
    int calls = 0;
    Ref<Node> node = makeTestNode();
    ActionRef call = CallFunc([&] { ++calls; });
    call->startWithTarget(node.get());
    stepFrames(*call, 5);
    EXPECT_EQ(calls, 1);
    // Starting the same object again arms it for another run; without this, the four extra steps
    // above have shown that it stays silent.
    call->startWithTarget(node.get());
    call->step(kFrame);
    EXPECT_EQ(calls, 2);
}

TEST(PropertyActions, HalfSecondIsExactlyThirtyFrames) {
    Ref<Node> node = makeTestNode();
    // 1/60 has no exact binary form, so thirty of them may sum to slightly less than 0.5; the
    // action must still end in frame 30 and not 31. The + 0.5 rounds the expected count to the
    // nearest frame, for example 0.1 s to 6.
    for (double seconds : {0.5, 1.0, 0.1, 2.5}) {
        ActionRef delay = Delay(seconds);
        delay->startWithTarget(node.get());
        EXPECT_EQ(framesUntilDone(*delay, 1000), static_cast<int>(seconds * 60 + 0.5)) << seconds;
    }
}

TEST(PropertyActions, ToActionsStartFromTheValueWhenStarted) {
    Ref<Node> node = makeTestNode();
    ActionRef move = MoveTo(1, {200, 50});
    node->setPosition(0, 50);  // after creation, before start: the start value is this
    move->startWithTarget(node.get());
    stepFrames(*move, 30);
    // Half-way from 0 to 200 is 100; a start value taken at creation would give 150.
    EXPECT_NEAR(node->position().x, 100, 1e-3);
}

TEST(PropertyActions, RelativeMovesStackWhileAbsoluteOnesWin) {
    Ref<Node> node = Node::create();
    ActionRef cross = MoveBy(2, {-200, 0});
    ActionRef dip = JumpBy(2, {0, 0}, -10, 1);
    cross->startWithTarget(node.get());
    dip->startWithTarget(node.get());
    // Both actions write the position in every frame, so each must add its change to the current
    // value; writing start plus offset would erase what the other did. After 60 of 120 frames the
    // move is half done at −100 and the dip is at its lowest, −10.
    for (int i = 0; i < 60; ++i) {
        cross->step(kFrame);
        dip->step(kFrame);
    }
    EXPECT_NEAR(node->position().x, -100, 1e-3);
    EXPECT_NEAR(node->position().y, -10, 1e-3);

    ActionRef first = MoveTo(1, {100, 0});
    ActionRef later = MoveTo(1, {0, 100});
    first->startWithTarget(node.get());
    later->startWithTarget(node.get());
    for (int i = 0; i < 60; ++i) {
        first->step(kFrame);
        later->step(kFrame);
    }
    // Both moves write an absolute position, and the one stepped last in the frame is what
    // remains.
    EXPECT_EQ(node->position(), Vec2(0, 100));
}

}  // namespace
}  // namespace engine::test
