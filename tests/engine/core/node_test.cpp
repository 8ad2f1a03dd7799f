// Nodes: transforms, boxes, conversions (singular ones included), child order,
// drawing order and stage propagation.
#include <cmath>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/render/Renderer.h"

using namespace engine;
using enginetest::EngineFixture;

namespace {

// Builds small node trees and compares their geometry, ordering and running state with hand-worked
// numbers. The geometry and ordering cases work on nodes directly, without handing a scene to the
// director. Drawing is observed through Named nodes, which append their name to a shared list
// while visit walks the tree with a renderer that does nothing. The stage case goes through
// Director::runWithScene, because running state comes from the scene on stage.
class NodeTest : public EngineFixture {};

// One transform applied to a 40 x 20 node and the box it must produce. The anchor is a fraction of
// the content size, and rotation is in degrees, clockwise.
struct BoxCase {
    const char* what;
    Vec2 position, anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BoxCase; without it a failing case is shown as raw bytes.
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.what; }

class NodeBox : public NodeTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(NodeBox, BoundingBoxHonoursAnchorScaleAndRotation) {
    const BoxCase c = GetParam();
    auto node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setPosition(c.position);
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    Rect box = node->boundingBox();
    // The tolerance absorbs the float rounding that sine and cosine leave in the rotated case.
    EXPECT_NEAR(box.minX(), c.expected.minX(), 1e-3) << c.what;
    EXPECT_NEAR(box.minY(), c.expected.minY(), 1e-3) << c.what;
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3) << c.what;
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3) << c.what;
}

// The lower left corner is position minus anchor x size x scale. Scaled case: 100 - 0.5 x 40 x 2 =
// 60 and 100 - 0.5 x 20 x 0.5 = 95. The quarter turn swaps the sides to 20 x 40 around (100, 100).
// Mirroring sends x from 0..40 to -40..0, and the box must still report a positive width.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeBox,
    ::testing::Values(BoxCase{"plain", {10, 10}, {0, 0}, 1, 1, 0, Rect(10, 10, 40, 20)},
                      BoxCase{"centred", {100, 100}, {0.5f, 0.5f}, 1, 1, 0, Rect(80, 90, 40, 20)},
                      BoxCase{"scaled about anchor", {100, 100}, {0.5f, 0.5f}, 2, 0.5f, 0, Rect(60, 95, 80, 10)},
                      BoxCase{"quarter turn", {100, 100}, {0.5f, 0.5f}, 1, 1, 90, Rect(90, 80, 20, 40)},
                      BoxCase{"mirrored", {0, 0}, {0, 0}, -1, 1, 0, Rect(-40, 0, 40, 20)}));

// A counterclockwise turn would give (-10, 0) instead, so the sign of x is what fixes the
// direction.
TEST_F(NodeTest, ClockwiseRotationTurnsUpIntoRight) {
    auto node = Node::create();
    node->setRotation(90);
    Vec2 p = node->convertToWorldSpace(Vec2(0, 10));
    EXPECT_NEAR(p.x, 10, 1e-5);
    EXPECT_NEAR(p.y, 0, 1e-5);
}

// The parent's corner lies at (200 - 50, 200 - 25) = (150, 175), and the child's (10, 5) is added
// to that. Measuring from the anchor would give (210, 205).
TEST_F(NodeTest, ChildPositionsStartAtTheParentsBottomLeftWhateverItsAnchor) {
    auto parent = Node::create();
    parent->setContentSize(Size(100, 50));
    parent->setAnchorPoint(Vec2(0.5f, 0.5f));
    parent->setPosition(200, 200);
    auto child = Node::create();
    child->setPosition(10, 5);
    parent->addChild(child);
    Vec2 w = child->convertToWorldSpace(Vec2());
    EXPECT_FLOAT_EQ(w.x, 160);
    EXPECT_FLOAT_EQ(w.y, 180);
    bool ok = false;
    Vec2 back = child->convertToNodeSpace(Vec2(160, 180), &ok);
    EXPECT_TRUE(ok);
    EXPECT_NEAR(back.x, 0, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

// A zero scale on either axis flattens the parent's space, so its transform has no inverse and no
// child point corresponds to the world point.
TEST_F(NodeTest, SingularTransformMapsNoPointAndNeverNaN) {
    struct Case { float sx, sy; };
    for (Case c : {Case{0, 1}, Case{1, 0}, Case{0, 0}}) {
        auto parent = Node::create();
        parent->setScale(c.sx, c.sy);
        auto child = Node::create();
        child->setContentSize(Size(50, 50));
        parent->addChild(child);
        // Starts as true so that the test fails unless the call itself clears it.
        bool ok = true;
        Vec2 p = child->convertToNodeSpace(Vec2(10, 10), &ok);
        EXPECT_FALSE(ok);
        EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.y));
        // A caller that ignores the flag must still get a miss, so the returned point has to lie
        // outside the child's area.
        EXPECT_FALSE(Rect(0, 0, 50, 50).containsPoint(p));
        EXPECT_FALSE(child->boundingBox().containsPoint(p));
    }
}

// The lower edge belongs to a box, as the last check shows with x = 0 and width 1. With zero width
// the same point must be outside, so an empty node cannot be hit.
TEST_F(NodeTest, ZeroSizeBoxContainsNoPoint) {
    auto node = Node::create();
    node->setPosition(10, 10);
    Rect box = node->boundingBox();
    EXPECT_EQ(box.size, Size(0, 0));
    EXPECT_FALSE(box.containsPoint(Vec2(10, 10)));
    EXPECT_FALSE(Rect(0, 0, 0, 10).containsPoint(Vec2(0, 5)));
    EXPECT_TRUE(Rect(0, 0, 1, 10).containsPoint(Vec2(0, 5)));
}

// By index the z values are 2, -1, 0, 2, -1, which sorts to 1, 4, 2, 0, 3. Equal values keep the
// order in which they were added.
TEST_F(NodeTest, ChildrenAreOrderedByZThenInsertion) {
    auto parent = Node::create();
    std::vector<Node*> made;
    for (int z : {2, -1, 0, 2, -1}) {
        auto c = Node::create();
        made.push_back(c.get());
        parent->addChild(c, z);
    }
    std::vector<Node*> order;
    for (const auto& c : parent->children()) order.push_back(c.get());
    EXPECT_EQ(order, (std::vector<Node*>{made[1], made[4], made[2], made[0], made[3]}));
    // Changing z on an attached child must re-sort its parent's list: 5 is now above both 2s.
    made[2]->setLocalZOrder(5);
    EXPECT_EQ(parent->children().back().get(), made[2]);
}

// Stands in where visit needs a renderer; Named::draw ignores it, so nothing has to be recorded
// here.
class OrderRenderer : public Renderer {
public:
    void beginFrame() override {}
    void drawTriangles(Texture*, BlendMode, const Vertex*, int, const int*, int) override {}
    void endFrame() override {}
};

// Logs its name when drawn. The list is borrowed and must outlive the node.
class Named : public Node {
public:
    Named(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    void draw(Renderer&, const AffineTransform&) override { log_->push_back(name_); }

private:
    std::vector<std::string>* log_;
    std::string name_;
};

// Hiding a node prunes its whole subtree: hidden-child is missing although it was not hidden
// itself. Without the flag, both would be drawn between root and front.
TEST_F(NodeTest, VisitDrawsNegativeZChildrenFirstThenItselfAndSkipsInvisible) {
    std::vector<std::string> drawn;
    auto root = makeRef<Named>(&drawn, "root");
    root->addChild(makeRef<Named>(&drawn, "front"), 1);
    root->addChild(makeRef<Named>(&drawn, "back"), -1);
    auto hidden = makeRef<Named>(&drawn, "hidden");
    hidden->addChild(makeRef<Named>(&drawn, "hidden-child"));
    hidden->setVisible(false);
    root->addChild(hidden, 0);
    OrderRenderer r;
    root->visit(r, AffineTransform::identity());
    EXPECT_EQ(drawn, (std::vector<std::string>{"back", "root", "front"}));
}

// With pivot 320, y maps to 320 - (320 - y) x 0.5, so the top stays at 320 and 0 rises to 160.
TEST_F(NodeTest, SceneScalePivotsAroundItsTopEdge) {
    auto scene = Scene::create();
    scene->setContentSize(Size(568, 320));
    scene->setScaleY(0.5f);
    auto child = Node::create();
    child->setPosition(0, 320);
    scene->addChild(child);
    EXPECT_FLOAT_EQ(child->convertToWorldSpace(Vec2()).y, 320);
    child->setPosition(0, 0);
    EXPECT_FLOAT_EQ(child->convertToWorldSpace(Vec2()).y, 160);
}

// Entering the stage reaches nodes added earlier at any depth here, and a node added to a running
// layer starts at once. Removal stops it and clears its parent; the local reference keeps it alive
// for those checks.
TEST_F(NodeTest, StageFollowsTheRunningScene) {
    auto scene = Scene::create();
    auto layer = Layer::create();
    auto deep = Node::create();
    layer->addChild(deep);
    scene->addChild(layer);
    EXPECT_FALSE(deep->isRunning());
    Director::instance().runWithScene(scene);
    EXPECT_TRUE(deep->isRunning());
    EXPECT_EQ(deep->scene(), scene.get());
    auto late = Node::create();
    layer->addChild(late);
    EXPECT_TRUE(late->isRunning());
    layer->removeChild(late.get());
    EXPECT_FALSE(late->isRunning());
    EXPECT_EQ(late->parent(), nullptr);
}

TEST_F(NodeTest, LayerDefaultsAndTags) {
    auto layer = Layer::create();
    EXPECT_FALSE(layer->isTouchEnabled());
    EXPECT_FALSE(layer->isKeyEnabled());
    auto c = Node::create();
    // The second argument is the z order and the third the tag.
    layer->addChild(c, 0, 7);
    EXPECT_EQ(layer->childByTag(7), c.get());
    layer->removeChildByTag(7);
    EXPECT_EQ(layer->childByTag(7), nullptr);
}

}  // namespace
