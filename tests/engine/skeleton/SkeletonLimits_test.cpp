// What one skeleton may cost and what its box is: bounds cut by clipping as the
// drawing is, the triangle bound per skeleton, a clipping attachment ending nowhere,
// and many skins.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "SkeletonTestSupport.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Trace.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonDrawWalk.h"
#include "engine/skeleton/SkeletonNode.h"

using namespace engine;

namespace {

// Checks the bounding box, triangle limit, clipping and skin lookup of skeletons built from
// generated documents. The helpers assemble JSON text, which is read either directly by
// SkeletonJson, to see its warnings, or into a SkeletonNode, to measure its box and the triangles
// it records. The fixture captures log events in the shared Trace around each test, so messages
// can be counted as well as results. A test that wants only the lines of a later step must clear
// the capture just before that step.
class SkeletonLimitsTest : public ::testing::Test {
protected:
    void SetUp() override {
        setLogToStderr(false);
        Trace::instance().setCapture(true);
        // Trace is one instance for the whole process, so events left over from an earlier test
        // would otherwise be counted by logLines.
        Trace::instance().clearCaptured();
    }
    // GoogleTest runs this even after a failed ASSERT, so the capture and the muted log do not
    // leak into the next test.
    void TearDown() override {
        Trace::instance().setCapture(false);
        setLogToStderr(true);
    }
    // The capture mixes several kinds of event, so only those marked "log" are kept. The empty
    // defaults let an event without these keys be passed over or give an empty line.
    static std::vector<std::string> logLines() {
        std::vector<std::string> lines;
        for (const auto& e : Trace::instance().captured())
            if (e.value("ev", "") == "log") lines.push_back(e.value("text", ""));
        return lines;
    }
    // A fresh renderer for each call means the count covers a single draw of the node, and two
    // calls can be compared directly.
    static int drawnTriangles(SkeletonNode& node) {
        RecordingRenderer renderer(false);
        renderer.beginFrame();
        node.draw(renderer, node.nodeToWorldTransform());
        renderer.endFrame();
        return renderer.triangleCount();
    }
};

// One 4 × 4 white page with the region "r", so slots have a picture to draw.
std::shared_ptr<SkeletonAtlas> whitePage() {
    std::string error;
    auto atlas = SkeletonAtlas::parse(
        "p.png\nsize: 4, 4\nr\n  bounds: 0, 0, 4, 4\n", "white.atlas", "",
        [](const std::string&) {
            // 64 bytes are 4 × 4 pixels of 4 channels, all at 255, so the page is opaque white.
            // The callback supplies the texture from memory, so no image file is needed.
            return Texture::fromPixels(4, 4, std::vector<uint8_t>(64, 255), "p.png");
        },
        nullptr, error);
    // ASSERT macros return without a value and so cannot be used in a function that returns one. A
    // failure is recorded here and the null pointer still reaches the caller.
    EXPECT_TRUE(atlas) << error;
    return atlas;
}

std::unique_ptr<SkeletonData> withPictures(const std::string& doc) {
    std::string error;
    auto data = skeleton_test::readJson(doc, &error, 1, whitePage());
    EXPECT_TRUE(data) << error;
    return data;
}

// Slot "a" (a 40 × 40 square at x -20..20) and, after it, slot "b" (a 10 × 10
// square centred at (40, 0)); a mask slot first, when given, with its end slot.
std::string twoSquares(const std::string& maskVertices, const std::string& end) {
    // An empty mask string leaves out both the mask slot and its attachment, and `end` is then
    // ignored. The two conditions must stay in step, or the slot would name an attachment the skin
    // lacks.
    std::string doc = R"({"bones":[{"name":"root"}],"slots":[)";
    // The mask has to come before the squares in slot order, because clipping affects only slots
    // drawn after it.
    if (!maskVertices.empty()) doc += R"({"name":"mask","bone":"root","attachment":"mask"},)";
    doc +=
        R"({"name":"a","bone":"root","attachment":"r"},{"name":"b","bone":"root","attachment":"r"}],
        "skins":[{"name":"default","attachments":{)";
    if (!maskVertices.empty())
        doc += R"("mask":{"mask":{"type":"clipping","end":")" + end +
               R"(","vertexCount":4,"vertices":[)" + maskVertices + "]}},";
    doc += R"("a":{"r":{"width":40,"height":40}},"b":{"r":{"x":40,"width":10,"height":10}}}}]})";
    return doc;
}

// A mesh of `side` × `side` vertices on a 1-unit grid.
std::string gridMesh(int side) {
    // `side` must be at least 2, since the uvs are divided by side - 1. The result has 2 · (side -
    // 1)² triangles: 150 gives 2 · 149² = 44,402.
    std::string uvs, vertices, triangles;
    for (int j = 0; j < side; ++j)
        for (int i = 0; i < side; ++i) {
            // Taken once, before either string grows, so the uvs and the vertices get the same
            // separator. Both lists end up equally long, which is what makes the reader take the
            // vertices as plain x, y pairs and not as weighted data.
            const std::string sep = uvs.empty() ? "" : ",";
            uvs += sep + std::to_string(float(i) / float(side - 1)) + "," +
                   std::to_string(float(j) / float(side - 1));
            vertices += sep + std::to_string(i) + "," + std::to_string(j);
        }
    for (int j = 0; j + 1 < side; ++j)
        for (int i = 0; i + 1 < side; ++i) {
            // `a` is the lower-left corner of a grid cell. With side = 3 and a = 0, the cell is
            // split into triangles 0, 1, 3 and 1, 4, 3, which share the diagonal from 1 to 3. The
            // outer loops stop one short because the last row and column start no cell.
            const int a = j * side + i;
            for (int v : {a, a + 1, a + side, a + 1, a + side + 1, a + side})
                triangles += (triangles.empty() ? "" : ",") + std::to_string(v);
        }
    // The "path" sends the picture lookup to region "r", so the attachment itself can be stored
    // under another name, such as "m".
    return R"({"type":"mesh","path":"r","uvs":[)" + uvs + R"(],"triangles":[)" + triangles +
           R"(],"vertices":[)" + vertices + "]}";
}

}  // namespace

TEST_F(SkeletonLimitsTest, TheBoxIsOfWhatIsDrawnWithClippingCuttingIt) {
    // This mask covers x from 0 to 30. It cuts square a (-20..20) down to 0..20 and misses square
    // b (35..45) entirely, so whether b counts depends only on where the mask ends. The end slot
    // itself is still clipped: ending at a leaves a cut and b whole, and the box runs from 0 to
    // 45.
    const std::string rightHalf = "0,-30, 30,-30, 30,30, 0,30";
    struct Case {
        const char* what;
        std::string mask, end;
        Rect box;
    } cases[] = {
        {"no mask: both squares", "", "", Rect(-20, -20, 65, 40)},
        {"mask to the last slot: the right half of a, none of b", rightHalf, "b",
         Rect(0, -20, 20, 40)},
        {"mask ending at a: b is drawn whole", rightHalf, "a", Rect(0, -20, 45, 40)},
        {"mask ending at a slot that does not exist: masks the rest", rightHalf, "nowhere",
         Rect(0, -20, 20, 40)},
        {"mask over b only", "30,-10, 50,-10, 50,10, 30,10", "b", Rect(35, -5, 10, 10)},
        {"mask beside both: nothing drawn, no box", "100,0, 110,0, 110,10, 100,10", "b", Rect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto data = skeleton_test::load(twoSquares(c.mask, c.end));
        ASSERT_TRUE(data);
        Ref<SkeletonNode> node = SkeletonNode::createWithData(std::move(data), "squares.json");
        Rect box = node->boundingBox();
        EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-3);
        EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-3);
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3);
        // In the parent's space, through the node's own transform.
        node->setPosition(100, 50);
        node->setScale(2);
        // The box is asked for again after the node has moved, so an answer remembered from the
        // first call would fail. For the unmasked case the left edge becomes 100 + 2 · -20 = 60
        // and the height 2 · 40 = 80.
        box = node->boundingBox();
        // An empty box has no corner to carry through the transform, so the case with nothing
        // drawn is left out here.
        if (c.box.size.width > 0) {
            EXPECT_NEAR(box.origin.x, 100 + 2 * c.box.origin.x, 1e-3);
            EXPECT_NEAR(box.size.height, 2 * c.box.size.height, 1e-3);
        }
    }
}

TEST_F(SkeletonLimitsTest, OneSkeletonDrawsABoundedNumberOfTriangles) {
    // Two meshes of 150 × 150 vertices (44,402 triangles each): the second would pass
    // the bound and is left out; the 2-triangle square after them is still drawn.
    const std::string mesh = gridMesh(150);
    const std::string doc =
        R"({"bones":[{"name":"root"}],"slots":[{"name":"first","bone":"root","attachment":"m"},
        {"name":"second","bone":"root","attachment":"m"},{"name":"small","bone":"root","attachment":"r"}],
        "skins":[{"name":"default","attachments":{"first":{"m":)" +
        mesh + R"(},"second":{"m":)" + mesh +
        R"(},"small":{"r":{"x":-10,"width":4,"height":4}}}}]})";
    Ref<SkeletonNode> node = SkeletonNode::createWithData(withPictures(doc), "meshes.json");
    ASSERT_TRUE(node->hasData());
    // The first mesh and the square make 44,404 triangles, under the bound of 65,536, while both
    // meshes would need 88,804. A slot that does not fit is skipped without ending the walk, which
    // is why the square after it still counts.
    EXPECT_EQ(drawnTriangles(*node), 2 * 149 * 149 + 2);
    // The second draw must give the same count, and it gives the message a chance to repeat before
    // the log is read.
    EXPECT_EQ(drawnTriangles(*node), 2 * 149 * 149 + 2);
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u) << "once per node";
    EXPECT_EQ(lines[0],
              "Skeleton: meshes.json: slot 'second' (44402 triangles) would pass the 65536 "
              "triangles one skeleton "
              "may draw; slots past the bound are not drawn");
    // The box is of what is drawn: the first mesh (0..149) and the small square (-12..-8).
    EXPECT_NEAR(node->boundingBox().origin.x, -12, 1e-3);
    // From -12, the left edge of the small square, to 149, the last grid column, is 161.
    EXPECT_NEAR(node->boundingBox().size.width, 161, 1e-3);
}

// The limit has two stages. A mesh that could never fit by itself is dropped while reading,
// whereas meshes that fit singly but not together are dealt with at draw time. A 183 grid gives 2
// · 182² = 66,248 triangles; a 182 grid, with 65,522, would still fit.
TEST_F(SkeletonLimitsTest, AMeshPastTheBoundIsNotKeptAtLoad) {
    // 183 × 183 vertices: 66,248 triangles, more than one skeleton may draw.
    const std::string doc =
        R"({"bones":[{"name":"root"}],"slots":[{"name":"huge","bone":"root","attachment":"m"},
        {"name":"small","bone":"root","attachment":"r"}],"skins":[{"name":"default","attachments":{
        "huge":{"m":)" +
        gridMesh(183) + R"(},"small":{"r":{"width":4,"height":4}}}}]})";
    SkeletonJson reader(whitePage(), 1);
    std::unique_ptr<SkeletonData> data = reader.read(doc, "huge.json");
    ASSERT_TRUE(data) << reader.error();
    // Leaving the mesh out is a warning and not an error: the document still loads, and slot
    // "huge" is left without a picture to show.
    EXPECT_FALSE(data->skins[0]->find(0, "m"));
    ASSERT_EQ(reader.warnings().size(), 1u);
    EXPECT_EQ(reader.warnings()[0],
              "huge.json: mesh 'm' has 66248 triangles, more than the 65536 one skeleton may "
              "draw: left out (at skins[0].huge.m)");
    Ref<SkeletonNode> node = SkeletonNode::createWithData(std::move(data), "huge.json");
    // Only the small square remains, as one quad of two triangles.
    EXPECT_EQ(drawnTriangles(*node), 2);
}

TEST_F(SkeletonLimitsTest, AClippingEndSlotThatDoesNotExistIsLoggedOnceAtLoad) {
    const std::string mask = "0,-30, 30,-30, 30,30, 0,30";
    // The reader is used directly because warnings() belongs to it; no atlas is given, so the
    // region names are not looked up.
    SkeletonJson reader(nullptr, 1);
    ASSERT_TRUE(reader.read(twoSquares(mask, "nowhere"), "squares.json"));
    ASSERT_EQ(reader.warnings().size(), 1u);
    EXPECT_EQ(reader.warnings()[0],
              "squares.json: clipping 'mask' ends at slot 'nowhere', which does not exist: it "
              "masks every slot "
              "drawn after it (at skins[0].mask.mask)");
    // The same reader is used again on purpose: its warnings must describe the latest document
    // only, not pile up from one read to the next.
    ASSERT_TRUE(reader.read(twoSquares(mask, "b"), "squares.json"));
    EXPECT_TRUE(reader.warnings().empty());

    // Through the engine's load step: one log line for the file.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("skeleton_limits_" + std::to_string(::getpid()));
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    std::filesystem::create_directories(dir);
    // Each stream is a temporary that closes at the end of its statement, so both files are
    // complete on disk before the node loads them.
    std::ofstream(dir / "squares.json") << twoSquares(mask, "nowhere");
    std::ofstream(dir / "squares.atlas") << "p.png\nsize: 4, 4\nr\n  bounds: 0, 0, 4, 4\n";
    // The asset directory must be set before create, which is given bare file names.
    Paths::instance().setAssetDirs({dir.string()});
    // Cleared here so that the count below covers only what create logs.
    Trace::instance().clearCaptured();
    Ref<SkeletonNode> node = SkeletonNode::create("squares.json", "squares.atlas", 1);
    EXPECT_TRUE(node->hasData());
    // Lines are matched by a phrase and not by the total, so unrelated messages from loading do
    // not disturb the count. Each match adds one.
    int lines = 0;
    for (const std::string& line : logLines())
        lines += line.find("ends at slot 'nowhere'") != std::string::npos;
    EXPECT_EQ(lines, 1);
    std::filesystem::remove_all(dir);
}

TEST_F(SkeletonLimitsTest, ManySkinsAreFoundByNameAndAskedTwiceIsStillAnError) {
    // Each skin's width equals its number, so the corner checked later proves that the lookup
    // returned that very skin and not a neighbour.
    std::string skins = R"({"name":"default","attachments":{"s":{"r":{"width":1,"height":1}}}})";
    for (int k = 1; k < 3000; ++k)
        skins += R"(,{"name":"skin)" + std::to_string(k) +
                 R"(","attachments":{"s":{"r":{"width":)" + std::to_string(k) +
                 R"(,"height":1}}}})";
    // The list is left open so it can be closed in two ways: as it stands for the good document,
    // and with one more skin for the faulty one.
    const std::string head =
        R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root","attachment":"r"}],"skins":[)";
    auto data = skeleton_test::load(head + skins + "]}");
    ASSERT_TRUE(data);
    ASSERT_EQ(data->skins.size(), 3000u);
    // The samples are the first numbered skin, one from the middle and the last; "skin3000" below
    // is one past the end.
    for (int k : {1, 1234, 2999}) {
        const SkeletonSkin* skin = data->findSkin("skin" + std::to_string(k));
        ASSERT_TRUE(skin) << k;
        EXPECT_FLOAT_EQ(skin->find(0, "r")->corners[4] * 2, float(k));  // upper-right x = width / 2
    }
    EXPECT_FALSE(data->findSkin("skin3000"));
    std::string error;
    // The default skin has index 0 and the numbered ones run to 2999, so the repeated "skin77"
    // sits at skins[3000], the place the error must name.
    EXPECT_FALSE(skeleton_test::readJson(head + skins + R"(,{"name":"skin77"}]})", &error));
    EXPECT_EQ(error, "test.json: skin 'skin77' appears twice (at skins[3000])");
}
