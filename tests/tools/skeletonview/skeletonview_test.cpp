// skeletonview_test.cpp — the viewer as an artist runs it: bounds, bones, picture,
// and the reader's own error text (exit 2) for files it cannot read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/render/Texture.h"
#include "support/ToolRun.h"

namespace fs = std::filesystem;

namespace {

// Runs the skeletonview executable and judges it by its exit status and printed text, plus the
// bone file or PNG it is asked to write. A test builds its arguments, often with `pair`, which
// joins the shared critter atlas to a skeleton fixture, and hands them to `run`. Files that a test
// needs to make or receive get their paths from `scratch`. The expected bounds lines read x, y,
// width, height, and are worked out by hand from the fixtures' geometry.
const std::string kFixtures = std::string(PELLOWIN_FIXTURE_DIR) + "/skeleton/";

using testsupport::ToolRun;

ToolRun run(const std::string& args) { return testsupport::runTool(std::string(SKELETONVIEW_EXECUTABLE) + " " + args); }

std::string pair(const char* json) {
    return "--atlas " + kFixtures + "critter.atlas --json " + kFixtures + json;
}

// The process id keeps test processes that run at the same time out of each other's files. Within
// one process the same name gives the same path again, so files that must exist together need
// different names.
fs::path scratch(const std::string& name) {
    return fs::temp_directory_path() / ("skeletonview_" + std::to_string(::getpid()) + "_" + name);
}

// Runs the tool with --bones and reads back the JSON it wrote. Parsing is told not to throw, so a
// missing or broken file comes back as a discarded value and the caller has to check the array
// before using it. The status check is an EXPECT because an ASSERT can only be used in a function
// that returns void.
nlohmann::json bonesOf(const std::string& args) {
    const fs::path file = scratch("bones.json");
    const ToolRun r = run(args + " --bones " + file.string());
    EXPECT_EQ(r.status, 0) << r.output;
    std::ifstream in(file);
    nlohmann::json bones = nlohmann::json::parse(in, nullptr, false);
    fs::remove(file);
    return bones;
}

}  // namespace

TEST(SkeletonView, BoundsOfTheSetupPoseAreTheBoxTheEditorRecorded) {
    // The rope is turned 90°, its 10 × 30 picture centred 15 up it.
    const ToolRun r = run(pair("swing42.json") + " --bounds");
    EXPECT_EQ(r.status, 0) << r.output;
    // Centre (0, 15) with half sizes 5 and 15 gives the corner (-5, 0) and the size 10 × 30. The
    // newline in the searched text ends the match, so a height of 300 would not pass.
    EXPECT_NE(r.output.find("bounds -5 0 10 30\n"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("physics constraint(s), simulated approximately"), std::string::npos);
}

TEST(SkeletonView, BonesAreWorldTransformsWithConstraintsApplied) {
    // Two-bone IK onto (10, 10): the elbow at (10, 0), the forearm turned 90°.
    nlohmann::json bones = bonesOf(pair("reach.json"));
    ASSERT_TRUE(bones.is_array());
    // Stops on a wrong count, because the lines below read numbers out of bone 2 and `get<double>`
    // throws on an absent one.
    ASSERT_EQ(bones.size(), 4u);
    EXPECT_EQ(bones[2]["name"], "lower");
    EXPECT_NEAR(bones[2]["x"].get<double>(), 10, 1e-3);
    EXPECT_NEAR(bones[2]["y"].get<double>(), 0, 1e-3);
    // `a` and `c` are the x and y parts of the bone's own x axis: at 90° that is cos 90° = 0 and
    // sin 90° = 1.
    EXPECT_NEAR(bones[2]["a"].get<double>(), 0, 1e-3);
    EXPECT_NEAR(bones[2]["c"].get<double>(), 1, 1e-3);
    for (const char* key : {"a", "b", "c", "d", "x", "y"}) EXPECT_TRUE(bones[0].contains(key)) << key;

    // Half way through "lift" the target is at (0, 5): an elbow bent the other way
    // round reaches it, so the forearm's tip lands there.
    bones = bonesOf(pair("reach.json") + " --animation lift --time 0.5");
    ASSERT_EQ(bones.size(), 4u);
    // The tip lies 10 along the forearm's x axis, at (x + 10a, y + 10c). In the setup pose that is
    // (10 + 0, 0 + 10), the target itself. Here only the tip is compared, so the test does not
    // depend on where the elbow ends up.
    const double tipX = bones[2]["x"].get<double>() + bones[2]["a"].get<double>() * 10;
    const double tipY = bones[2]["y"].get<double>() + bones[2]["c"].get<double>() * 10;
    EXPECT_NEAR(tipX, 0, 1e-3);
    EXPECT_NEAR(tipY, 5, 1e-3);
}

TEST(SkeletonView, ASkinChangesWhatIsShown) {
    const ToolRun plain = run(pair("reach.json") + " --bounds");
    const ToolRun big = run(pair("reach.json") + " --skin big --bounds");
    EXPECT_EQ(plain.status, 0);
    EXPECT_EQ(big.status, 0);
    // Pictures centred on the shoulder (0, 0) and the elbow (10, 0): 8 × 8 each,
    // and the forearm's grows to 12 × 12 in the "big" skin.
    EXPECT_NE(plain.output.find("bounds -4 -4 18 8\n"), std::string::npos) << plain.output;
    // Shoulder -4 to 4 and elbow 6 to 14 join to x -4 to 14, which is 18 wide and 8 high. In the
    // big skin the elbow picture spans x 4 to 16 and y -6 to 6, so the box becomes 20 × 12 and
    // starts at y -6.
    EXPECT_NE(big.output.find("bounds -4 -6 20 12\n"), std::string::npos) << big.output;
}

TEST(SkeletonView, DrawsThePoseIntoAPicture) {
    const fs::path png = scratch("pose.png");
    const ToolRun r = run(pair("reach.json") + " --png " + png.string());
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(png, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    engine::Ref<engine::Texture> picture = engine::Texture::fromEncoded(bytes, png.string());
    fs::remove(png);
    ASSERT_FALSE(picture->empty());
    EXPECT_EQ(picture->width(), 512);
    int covered = 0;
    // Pixels are four bytes with alpha last, so the walk visits bytes 3, 7, 11 and so on, and
    // counts each pixel that is not fully transparent. The limit below, 51200, equals 100 full
    // rows of the 512 wide picture.
    for (size_t i = 3; i < picture->pixels().size(); i += 4) covered += picture->pixels()[i] > 0;
    EXPECT_GT(covered, 512 * 100) << "the rig fills the picture";
}

TEST(SkeletonView, FilesItCannotReadExitTwoWithTheReadersText) {
    const fs::path broken = scratch("broken.json");
    // Bone and slot are valid here, so the missing region is what the reader stops at. The unnamed
    // stream closes at the end of the statement, and the file is complete before the tool opens
    // it.
    std::ofstream(broken) << R"({"bones":[{"name":"root"}],"slots":[{"name":"s","bone":"root"}],
        "skins":[{"name":"default","attachments":{"s":{"axe":{"width":1,"height":1}}}}]})";
    // Covers faults in a file, names the skeleton does not have, and options that do not fit
    // together. The first two sorts start with the file's path, the last with the tool's name.
    struct Case {
        std::string args, text;
    } cases[] = {
        {"--atlas " + kFixtures + "critter.atlas --json " + broken.string(),
         broken.string() + ": region 'axe' not found in the atlas (at skins[0].s.axe)"},
        {pair("malformed.json"), kFixtures + "malformed.json: malformed JSON (at byte 96)"},
        {pair("nowhere.json"), kFixtures + "nowhere.json: file not found"},
        {pair("reach.json") + " --skin striped", kFixtures + "reach.json: no skin named 'striped'"},
        {pair("reach.json") + " --animation fly", kFixtures + "reach.json: no animation named 'fly'"},
        {pair("reach.json") + " --time 1", "skeletonview: --time needs --animation"},
        {"--json " + kFixtures + "reach.json", "skeletonview: --atlas and --json are both needed"},
    };
    for (const auto& c : cases) {
        const ToolRun r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        // Only the first line has to match, so further lines may follow it. Without a newline
        // `find` gives npos and `substr` takes the whole output.
        EXPECT_EQ(r.output.substr(0, r.output.find('\n')), c.text) << c.args;
    }
    fs::remove(broken);
}

TEST(SkeletonView, HelpPrintsTheUsageAndExitsZero) {
    const ToolRun r = run("--help");
    EXPECT_EQ(r.status, 0) << r.output;
    // `rfind` with position 0 can match only at the very start, so the usage has to be the first
    // thing printed.
    EXPECT_EQ(r.output.rfind("usage: skeletonview --atlas FILE --json FILE", 0), 0u) << r.output;
    EXPECT_NE(r.output.find("--bounds"), std::string::npos);
    EXPECT_EQ(r.output.find("unknown option"), std::string::npos);
}

TEST(SkeletonView, BoundsAreOfWhatIsDrawnWithClippingCuttingThem) {
    // A 40 × 40 coin inside a 20 × 20 mask, and an 8 × 8 glow after the mask's end
    // slot at x 30: the box the editor records, not the coin's 40 × 40.
    const ToolRun r = run(pair("coin.json") + " --bounds");
    EXPECT_EQ(r.status, 0) << r.output;
    // The mask cuts the coin to -10 to 10 both ways. The glow spans x 26 to 34 and y -4 to 4, so
    // the union runs from x -10 to 34, 44 wide, and stays 20 high.
    EXPECT_NE(r.output.find("bounds -10 -10 44 20\n"), std::string::npos) << r.output;
}

TEST(SkeletonView, PagePicturesThatAreMissingOrNotFilesAreReportedOnceAndTheRestGoesOn) {
    // One page listed twice (read once: one report), one that names a directory.
    const fs::path dir = scratch("pages");
    // Creates `pages` and, inside it, a directory with a picture's name: a path that exists but
    // cannot be read as a file.
    fs::create_directories(dir / "folder.png");
    const std::string page = "size: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    const std::string region =
        "  rotate: false\n  xy: 0, 0\n  size: 16, 16\n  orig: 16, 16\n  offset: 0, 0\n  index: "
        "-1\n";
    // A blank line starts a new page in the atlas text, so this gives three pages with one region
    // each, two of them naming ghost.png.
    std::ofstream(dir / "rig.atlas") << "\nghost.png\n"
                                     << page << "eye\n"
                                     << region << "\nghost.png\n"
                                     << page << "glow\n"
                                     << region << "\nfolder.png\n"
                                     << page << "body\n"
                                     << region;
    const fs::path png = dir / "coin.png";
    const ToolRun r = run("--atlas " + (dir / "rig.atlas").string() + " --json " + kFixtures +
                          "coin.json --bounds --png " + png.string());
    EXPECT_EQ(r.status, 0) << r.output;
    // Counts the hits by searching again one character after each one; a plain `find` could not
    // tell one report from two.
    const auto count = [&](const std::string& text) {
        size_t n = 0;
        for (size_t at = r.output.find(text); at != std::string::npos;
             at = r.output.find(text, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count("page picture " + (dir / "ghost.png").string() + " not found"), 1u) << r.output;
    EXPECT_EQ(count("page picture " + (dir / "folder.png").string() + " is not a file"), 1u)
        << r.output;
    // The box is the same as with the critter atlas: bounds come from the geometry, so they do not
    // need the page pictures.
    EXPECT_NE(r.output.find("bounds -10 -10 44 20\n"), std::string::npos) << r.output;
    EXPECT_TRUE(fs::exists(png));
    fs::remove_all(dir);
}

TEST(SkeletonView, AClippingEndSlotThatDoesNotExistIsReported) {
    const fs::path json = scratch("noend.json");
    std::string text;
    {
        std::ifstream in(kFixtures + "coin.json");
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // 13 is the length of `"end": "coin"`. If the fixture were spaced differently, `find` would
    // give npos and `replace` would throw, so the test cannot pass on an unchanged file.
    text.replace(text.find("\"end\": \"coin\""), 13, "\"end\": \"gone\"");
    std::ofstream(json) << text;
    const ToolRun r =
        run("--atlas " + kFixtures + "critter.atlas --json " + json.string() + " --bounds");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("clipping 'mask' ends at slot 'gone', which does not exist"),
              std::string::npos)
        << r.output;
    // It then masks the glow too: only the coin's masked middle is drawn.
    EXPECT_NE(r.output.find("bounds -10 -10 20 20\n"), std::string::npos) << r.output;
    fs::remove(json);
}
