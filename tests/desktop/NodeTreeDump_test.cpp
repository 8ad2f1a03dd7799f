// NodeTreeDump_test.cpp — the node-tree JSON that `dump FILE` writes.
#include <gtest/gtest.h>

#include <fstream>

#include "desktop/NodeTreeDump.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionScene.h"

using pellowin::desktop::dumpNodeTree;
using pellowin::desktop::writeNodeTree;

namespace {

// Builds small node trees in memory, dumps them to JSON and checks the result key by key. The
// helper here gives a node a content size, so that scale and anchor have something to act on when
// its box is worked out. The tests read the value dumpNodeTree returns; the file test compares
// what writeNodeTree saved with a fresh dump of the same root. The transition test also drives the
// shared Director, which it resets before and after use.
engine::Ref<engine::Node> sizedNode(float w, float h) {
    auto node = engine::Node::create();
    node->setContentSize({w, h});
    return node;
}

}  // namespace

TEST(NodeTreeDump, HasExactlyTheDocumentedKeysInOrder) {
    auto node = engine::Node::create();
    auto json = dumpNodeTree(*node);
    std::vector<std::string> keys;
    for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
    // The comparison is order-sensitive, so the dump must keep insertion order; a JSON object that
    // sorts its keys would put "actions" first and fail.
    EXPECT_EQ(keys, (std::vector<std::string>{"class", "file", "text", "pos", "anchor", "scale",
                                              "rotation", "opacity", "color", "visible", "z",
                                              "size", "box", "actions", "children"}));
    EXPECT_EQ(json["class"], "Node");
    EXPECT_EQ(json["file"], "");
    EXPECT_EQ(json["text"], "");
    EXPECT_TRUE(json["children"].is_array());
}

TEST(NodeTreeDump, WritesTransformAppearanceAndBox) {
    auto node = sizedNode(40, 20);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(100.1f, 50);
    node->setScale(2, 0.5f);
    node->setOpacity(128);
    node->setColor({10, 20, 30});
    node->setVisible(false);
    auto json = dumpNodeTree(*node);
    // 100.1f is really about 100.0999985, so a plain widening to double would not equal the
    // literal 100.1.
    EXPECT_EQ(json["pos"], nlohmann::json({100.1, 50.0}));  // shortest decimals
    EXPECT_EQ(json["anchor"], nlohmann::json({0.5, 0.5}));
    EXPECT_EQ(json["scale"], nlohmann::json({2.0, 0.5}));
    EXPECT_EQ(json["opacity"], 128);
    EXPECT_EQ(json["color"], nlohmann::json({10, 20, 30}));
    EXPECT_EQ(json["visible"], false);
    EXPECT_EQ(json["size"], nlohmann::json({40.0, 20.0}));
    // 80 x 10 box centred on the position.
    engine::Rect box = node->boundingBox();
    // x is 100.1 - 0.5 * 80 = 60.1 and y is 50 - 0.5 * 10 = 45, with a tolerance for float
    // rounding.
    EXPECT_NEAR(json["box"][0].get<double>(), box.origin.x, 1e-4);
    EXPECT_NEAR(json["box"][1].get<double>(), 45.0, 1e-4);
    EXPECT_NEAR(json["box"][2].get<double>(), 80.0, 1e-4);
    EXPECT_NEAR(json["box"][3].get<double>(), 10.0, 1e-4);
    EXPECT_EQ(json["rotation"], 0.0);
    EXPECT_EQ(json["actions"], 0);
}

TEST(NodeTreeDump, ChildrenComeInDrawingOrder) {
    auto root = engine::Node::create();
    const int zs[] = {5, -1, 0, 5};
    for (int i = 0; i < 4; ++i) {
        auto child = sizedNode(1, 1);
        child->setTag(i);
        // The dump has no tag key, so the x position carries the insertion index into the JSON and
        // tells the two z 5 children apart.
        child->setPositionX(static_cast<float>(i));
        root->addChild(child, zs[i]);
    }
    // children()[0] has to be the z -1 child for the last check to hold; the first child added has
    // z 5 and lands at index 2.
    root->children()[0]->addChild(engine::Node::create(), 0);
    auto json = dumpNodeTree(*root);
    ASSERT_EQ(json["children"].size(), 4u);
    // z order, ties by insertion: -1 (#1), 0 (#2), 5 (#0), 5 (#3).
    const double expectedX[] = {1, 2, 0, 3};
    const int expectedZ[] = {-1, 0, 5, 5};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(json["children"][i]["pos"][0], expectedX[i]) << i;
        EXPECT_EQ(json["children"][i]["z"], expectedZ[i]) << i;
    }
    EXPECT_EQ(json["children"][0]["children"].size(), 1u);
}

TEST(NodeTreeDump, WriteProducesAFileThatReadsBackAndRefusesABadPath) {
    auto root = sizedNode(3, 4);
    root->addChild(engine::Node::create());
    std::string path = testing::TempDir() + "/node_tree_dump_test.json";
    ASSERT_TRUE(writeNodeTree(root.get(), path));
    std::ifstream in(path);
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // turns into a test failure.
    auto read = nlohmann::ordered_json::parse(in, nullptr, false);
    ASSERT_FALSE(read.is_discarded());
    EXPECT_EQ(read, dumpNodeTree(*root));

    EXPECT_FALSE(writeNodeTree(root.get(), testing::TempDir() + "/no/such/dir/tree.json"));
}

TEST(NodeTreeDump, ATransitionListsItsTwoScenesBeforeItsOwnChildren) {
    engine::Director& director = engine::Director::instance();
    director.reset();
    auto outgoing = engine::Scene::create();
    outgoing->addChild(engine::Node::create());
    director.runWithScene(outgoing);
    // initWithDuration is handed the incoming scene alone, so the director needs a running scene
    // by then to supply the outgoing one.
    director.mainLoop(1.0 / 60);
    auto incoming = engine::Scene::create();
    incoming->addChild(engine::Node::create());
    incoming->addChild(engine::Node::create());
    auto transition = engine::makeRef<engine::TransitionScene>();
    ASSERT_TRUE(transition->initWithDuration(1.0, incoming));
    transition->addChild(engine::Node::create());

    auto json = dumpNodeTree(*transition);
    EXPECT_EQ(json["class"], "TransitionScene");
    ASSERT_EQ(json["children"].size(), 3u);
    EXPECT_EQ(json["children"][0]["children"].size(), 1u) << "outgoing first";
    EXPECT_EQ(json["children"][1]["children"].size(), 2u) << "then incoming";
    EXPECT_EQ(json["children"][2]["class"], "Node");
    director.reset();
}
