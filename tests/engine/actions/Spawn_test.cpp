// Spawn runs its parts together and lasts as long as the longest one.
#include <gtest/gtest.h>

#include "FrameStepper.h"

namespace engine::test {
namespace {

// Steps Spawn, alone or inside a Sequence, by hand on a bare node, with no action manager
// involved. Each case starts the action on its target, feeds it time and then reads the node or
// counts frames. Together they pin down the duration, when the following step begins, and how much
// unused time passes on to it.
TEST(Spawn, LastsAsLongAsItsLongestPart) {
    Ref<Node> node = makeTestNode();
    ActionRef spawn = Spawn({MoveBy(0.5, {50, 0}), ScaleTo(1, 2.0f), Show()});
    EXPECT_DOUBLE_EQ(spawn->duration(), 1.0);
    spawn->startWithTarget(node.get());
    stepFrames(*spawn, 30);
    EXPECT_NEAR(node->position().x, 150, 1e-3);
    EXPECT_NEAR(node->scaleX(), 1.5f, 1e-5);
    // Half of the 1 s is already spent, so 30 more frames remain although the move ended at 0.5 s.
    EXPECT_EQ(framesUntilDone(*spawn, 100), 30);
    EXPECT_NEAR(node->position().x, 150, 1e-3);  // the short part left alone once done
    EXPECT_EQ(node->scaleX(), 2.0f);
}

TEST(Spawn, NextStepOfASequenceStartsWhenTheLongestEnds) {
    Ref<Node> node = makeTestNode();
    int frame = 0, calledAt = -1;
    ActionRef seq = Sequence(
        {Spawn({MoveBy(0.5, {10, 0}), RotateBy(0.75, 90)}), CallFunc([&] { calledAt = frame; })});
    seq->startWithTarget(node.get());
    for (frame = 1; frame <= 60; ++frame) seq->step(kFrame);
    EXPECT_EQ(calledAt, 45);
}

TEST(Spawn, LeftoverIsThatOfTheLastPartToFinish) {
    Ref<Node> node = Node::create();
    ActionRef seq = Sequence({Spawn({Delay(0.1), Delay(0.2)}), MoveBy(1, {100, 0})});
    seq->startWithTarget(node.get());
    seq->step(0.25);
    // The step overshoots the 0.2 s delay by 0.05 s, and 0.05 of 100 is 5; the shorter delay's
    // leftover would give 15.
    EXPECT_NEAR(node->position().x, 5, 1e-3);
}

TEST(Spawn, OfInstantsAndEmptyEndsInTheFirstStep) {
    Ref<Node> node = makeTestNode();
    for (ActionRef spawn : {Spawn({Hide(), MoveTo(0, {1, 2})}), Spawn({})}) {
        spawn->startWithTarget(node.get());
        spawn->step(0);
        EXPECT_TRUE(spawn->isDone());
    }
    EXPECT_FALSE(node->isVisible());
}

}  // namespace
}  // namespace engine::test
