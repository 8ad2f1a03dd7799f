// Repeat counts, zero-length cycles, the huge counts of the backgrounds, forever.
//
// The allocation counter replaces the global operator new for this executable only,
// so "no allocation per cycle" is checked directly instead of assumed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>

#include "FrameStepper.h"

namespace {
// Runs repeated cycles frame by frame and checks how often the cycle's callback ran, when the
// repeat ended and whether stepping allocated memory. The replaced forms of operator new raise
// this one counter; a test reads it once the action is built and started, steps many frames, and
// expects the same number afterwards. The counts tried run from zero to the largest 32-bit value,
// followed by endless repeats.
long g_allocations = 0;

// Asks for one byte when the size is zero, because malloc(0) may return null while operator new
// must not do so on success. A failed allocation comes back as null, and the caller decides what
// that means.
void* countedAlloc(std::size_t size) noexcept {
    ++g_allocations;
    return std::malloc(size ? size : 1);
}
}  // namespace

// Every unaligned form is replaced together, so each allocation is freed by its pair.
void* operator new(std::size_t size) {
    if (void* p = countedAlloc(size)) return p;
    // The throwing forms must not return null, so a failed malloc becomes bad_alloc here; the
    // nothrow forms below pass the null on.
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    if (void* p = countedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return countedAlloc(size); }
// The counting operator new takes its memory from malloc, so free is the matching
// release; GCC cannot see through countedAlloc and warns otherwise.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
// The compiler may call the sized forms when it knows the size; free does not need it.
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
// Called when a constructor throws inside a nothrow new expression, so it has to release malloc
// memory as well.
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace engine::test {
namespace {

struct CountCase {
    uint32_t times;
    double cycleSeconds;
    int expectedFrames;  // frames until done
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.times << "_times_" << c.cycleSeconds << "s"; }

class RepeatCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(RepeatCount, RunsTheCycleExactlyNTimes) {
    const CountCase& c = GetParam();
    Ref<Node> node = makeTestNode();
    int calls = 0;
    ActionRef repeat = Repeat(Sequence({Delay(c.cycleSeconds), CallFunc([&] { ++calls; })}), c.times);
    EXPECT_DOUBLE_EQ(repeat->duration(), c.cycleSeconds * c.times);
    repeat->startWithTarget(node.get());
    // The limit only bounds a repeat that fails to end; framesUntilDone then returns −1 and the
    // comparison fails.
    EXPECT_EQ(framesUntilDone(*repeat, 10000), c.expectedFrames);
    // 100 further frames after the end must not start another cycle, or calls would exceed the
    // count.
    stepFrames(*repeat, 100);
    EXPECT_EQ(calls, static_cast<int>(c.times));
}

// Five cycles of 0.1 s are 0.5 s, so 30 frames, and seven of 0.25 s are 105. The row of 1/60 s has
// a cycle of exactly one frame.
INSTANTIATE_TEST_SUITE_P(Actions, RepeatCount,
                         ::testing::Values(CountCase{5, 0.1, 30}, CountCase{1, 0.5, 30},
                                           CountCase{3, 1.0 / 60, 3}, CountCase{7, 0.25, 105},
                                           // zero-length cycles: one per frame, never a spin
                                           CountCase{3, 0.0, 3}, CountCase{1, 0.0, 1}),
                         [](const auto& row) {
                             return std::to_string(row.param.times) + "_times_" +
                                    std::to_string(int(row.param.cycleSeconds * 1000)) + "_ms";
                         });

TEST(Repeat, ZeroTimesEndsAtOnceWithoutEffect) {
    Ref<Node> node = makeTestNode();
    int calls = 0;
    ActionRef repeat = Repeat(CallFunc([&] { ++calls; }), 0);
    repeat->startWithTarget(node.get());
    repeat->step(kFrame);
    EXPECT_TRUE(repeat->isDone());
    EXPECT_EQ(calls, 0);
}

TEST(Repeat, ToStepsRestartFromTheCurrentValueEachCycle) {
    Ref<Node> node = makeTestNode();
    node->setScale(2);
    // The first cycle grows from 2, later ones from 0 (the cycle ends at scale 0).
    ActionRef repeat = Repeat(Sequence({ScaleTo(1, 1.0f), ScaleTo(0, 0.0f)}), 3);
    repeat->startWithTarget(node.get());
    stepFrames(*repeat, 30);
    EXPECT_NEAR(node->scaleX(), 1.5f, 1e-5);
    stepFrames(*repeat, 60);
    // Frame 90 is half-way through the second cycle, which grows from 0 to 1. Had the start value
    // of 2 been kept from the first cycle, this would read 1.5 again.
    EXPECT_NEAR(node->scaleX(), 0.5f, 1e-5);
}

TEST(Repeat, HugeCountsNeitherOverflowNorAllocatePerCycle) {
    Ref<Node> node = makeTestNode();
    int calls = 0;
    // The last value, 4294967295, does not fit a signed 32-bit integer, so a count held in one
    // would turn negative.
    for (uint32_t times : {999999999u, 9000000u, std::numeric_limits<uint32_t>::max()}) {
        calls = 0;
        ActionRef repeat = Repeat(
            Sequence({MoveTo(0, {0, 0}), ScaleTo(0, 1.0f), MoveBy(0.1, {10, 0}), CallFunc([&] { ++calls; })}),
            times);
        EXPECT_DOUBLE_EQ(repeat->duration(), 0.1 * times);
        repeat->startWithTarget(node.get());
        // Read after the start, so building the action is not counted. Nothing but the stepping
        // may stand between this line and the comparison, since an assertion or a string could
        // allocate too.
        long before = g_allocations;
        stepFrames(*repeat, 600);
        EXPECT_EQ(g_allocations, before);
        // 600 frames are 10 s, which holds 100 cycles of 0.1 s.
        EXPECT_EQ(calls, 100);
        EXPECT_FALSE(repeat->isDone());
    }
}

TEST(Repeat, HugeCountOfAZeroLengthCycleRunsOncePerFrame) {
    Ref<Node> node = makeTestNode();
    int calls = 0;
    ActionRef repeat = Repeat(Sequence({Show(), CallFunc([&] { ++calls; })}), 999999999u);
    repeat->startWithTarget(node.get());
    long before = g_allocations;
    // A zero-length cycle uses up no time, so a loop that ran cycles while time was left would go
    // through all 999999999 within one step. One cycle per frame gives 50 calls in 50 frames.
    stepFrames(*repeat, 50);
    EXPECT_EQ(g_allocations, before);
    EXPECT_EQ(calls, 50);
    EXPECT_FALSE(repeat->isDone());
}

TEST(RepeatForever, NeverEndsAndKeepsTheCadence) {
    Ref<Node> node = makeTestNode();
    int calls = 0;
    Ref<Action> forever = RepeatForever(Sequence({Delay(0.25), CallFunc([&] { ++calls; })}));
    forever->startWithTarget(node.get());
    long before = g_allocations;
    stepFrames(*forever, 600);
    EXPECT_EQ(g_allocations, before);
    // Each cycle of 0.25 s takes 15 frames, and 600 / 15 = 40.
    EXPECT_EQ(calls, 40);
    EXPECT_FALSE(forever->isDone());
}

TEST(RepeatForever, ZeroLengthCycleRunsOncePerFrame) {
    Ref<Node> node = makeTestNode();
    int calls = 0;
    Ref<Action> forever = RepeatForever(CallFunc([&] { ++calls; }));
    forever->startWithTarget(node.get());
    stepFrames(*forever, 100);
    EXPECT_EQ(calls, 100);
}

TEST(RepeatForever, TreeSwayReturnsToRest) {
    Ref<Node> node = makeTestNode();
    Ref<Action> sway = RepeatForever(Sequence({RotateBy(1, -5), RotateBy(1, 5)}));
    sway->startWithTarget(node.get());
    stepFrames(*sway, 30);
    EXPECT_NEAR(node->rotation(), -2.5f, 1e-4);
    // 30 + 90 frames are one full sway of 2 s, so the turns of −5 and +5 have cancelled out.
    stepFrames(*sway, 90);
    EXPECT_NEAR(node->rotation(), 0.0f, 1e-4);
    // Ten more sways; the tolerance is wider because each relative turn can add a little rounding
    // error.
    stepFrames(*sway, 60 * 20);
    EXPECT_NEAR(node->rotation(), 0.0f, 1e-3);
}

TEST(RepeatForever, StopStopsAdvancing) {
    Ref<Node> node = makeTestNode();
    Ref<Action> forever = RepeatForever(MoveBy(1, {60, 0}));
    forever->startWithTarget(node.get());
    stepFrames(*forever, 10);
    forever->stop();
    stepFrames(*forever, 10);
    // Ten frames at 60 points per second move the node by 10; the ten after stop add nothing.
    EXPECT_NEAR(node->position().x, 110, 1e-3);
}

}  // namespace
}  // namespace engine::test
