// Programmer errors (ENGINE_REQUIRE): a Debug or sanitizer build stops at the spot
// naming the mistake, the condition and the file; any other build logs that line and
// carries on safely. Each mistake runs in the mode this build is in. The near misses
// at the end are legitimate and must never be reported.
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/actions/Actions.h"
#include "engine/core/Scheduler.h"

using namespace engine;
using enginetest::StagedNodeFixture;

namespace {

class ProgrammerErrorTest : public StagedNodeFixture {
public:
    // Takes the running scene off stage for good (another one replaces it).
    void leaveScene() {
        Director::instance().replaceScene(Scene::create());
        frames(1);
        ASSERT_TRUE(scene->hasLeftStage());
    }

protected:
    std::vector<std::string> reports() const {
        std::vector<std::string> lines;
        for (const auto& e : events("log")) {
            const std::string text = e["text"];
            if (text.rfind("Programmer error: ", 0) == 0) lines.push_back(text);
        }
        return lines;
    }
};

struct Mistake {
    const char* name;
    std::function<void(ProgrammerErrorTest&, Ref<Scene>, Ref<Node>)> make;
    const char* message;
    const char* file;
    friend void PrintTo(const Mistake& m, std::ostream* out) { *out << m.name; }
};

const Mistake kMistakes[] = {
    {"a node added that already has a parent",
     [](ProgrammerErrorTest&, Ref<Scene>, Ref<Node> node) { Node::create()->addChild(node); },
     "addChild: the child already has a parent", "Node.cpp"},
    {"a node added to itself",
     [](ProgrammerErrorTest&, Ref<Scene>, Ref<Node>) {
         Ref<Node> lone = Node::create();
         lone->addChild(lone);
     },
     "addChild: the child already has a parent", "Node.cpp"},
    {"an action with a negative duration",
     [](ProgrammerErrorTest&, Ref<Scene>, Ref<Node>) { MoveTo(-0.5, Vec2(1, 1)); },
     "an action with a negative duration", "ActionFactories.cpp"},
    {"a timer with a negative delay",
     [](ProgrammerErrorTest&, Ref<Scene>, Ref<Node> node) {
         Director::instance().scheduler().scheduleOnce(node.get(), [](float) {}, -1.0, "late",
                                                       Director::instance().frameCount());
     },
     "a timer with a negative delay", "Scheduler.cpp"},
    {"an action run on a node of a scene that has left the stage",
     [](ProgrammerErrorTest& test, Ref<Scene>, Ref<Node> node) {
         test.leaveScene();
         node->runAction(MoveBy(1.0, Vec2(10, 0)));
     },
     "runAction: the node is in a scene that has left the stage", "Node.cpp"},
};

}  // namespace

class ProgrammerErrorCases : public ProgrammerErrorTest,
                             public ::testing::WithParamInterface<Mistake> {};

TEST_P(ProgrammerErrorCases, StopsADebugBuildAndIsLoggedOtherwise) {
    const Mistake& m = GetParam();
    const std::string line = std::string("Programmer error: ") + m.message + " \\(.*\\) at " + m.file + ":[0-9]+";
    if (programmerErrorsStop()) {
        ::testing::FLAGS_gtest_death_test_style = "threadsafe";
        EXPECT_DEATH(m.make(*this, scene, node), line) << m.name;
        return;
    }
    m.make(*this, scene, node);
    const std::vector<std::string> lines = reports();
    ASSERT_EQ(lines.size(), 1u) << m.name;
    EXPECT_TRUE(std::regex_match(lines[0], std::regex(line))) << lines[0];
}

INSTANTIATE_TEST_SUITE_P(Mistakes, ProgrammerErrorCases, ::testing::ValuesIn(kMistakes),
                         [](const auto& row) { return "case" + std::to_string(row.index); });

TEST_F(ProgrammerErrorTest, ARefusedChildStaysWhereItWas) {
    if (programmerErrorsStop()) GTEST_SKIP() << "this build stops at the mistake";
    Ref<Node> other = Node::create();
    other->addChild(node);
    EXPECT_EQ(node->parent(), scene.get());
    EXPECT_TRUE(other->children().empty());
}

TEST_F(ProgrammerErrorTest, LegitimateNearMissesAreNotReported) {
    // Actions on nodes of a scene still being built, zero durations and timers due
    // at once, and a scene that is entered again after it left.
    Ref<Scene> next = Scene::create();
    Ref<Node> built = Node::create();
    next->addChild(built);
    built->runAction(MoveBy(0.0, Vec2(1, 0)));
    Director::instance().scheduler().scheduleOnce(built.get(), [](float) {}, 0.0, "now", frame());
    Director::instance().replaceScene(next);
    frames(2);
    Director::instance().replaceScene(scene);
    frames(2);
    ASSERT_FALSE(scene->hasLeftStage());
    node->runAction(MoveBy(0.5, Vec2(10, 0)));
    frames(40);
    EXPECT_FLOAT_EQ(node->position().x, 10.0f);
    EXPECT_TRUE(reports().empty());
}
