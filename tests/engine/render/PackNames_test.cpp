// PackNames_test.cpp — pictures named inside fonts, atlases and plists stay inside
// the pack, from a folder and from an archive alike.
#include <filesystem>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/AssetFiles.h"
#include "engine/render/PngWriter.h"
#include "engine/skeleton/SkeletonAtlas.h"
#include "engine/skeleton/SkeletonNode.h"
#include "support/ZipWriter.h"

namespace rendertest {
namespace {

namespace fs = std::filesystem;

// Builds fonts, atlases and particle plists that name pictures inside or outside the pack, then
// loads them and checks which pictures are used. SetUp writes the same files for both parameter
// values and serves them either as a folder or as a zip archive, so each test runs against both. A
// refused picture must not stop its owner from loading: the font, atlas or particle system still
// exists, one log line names the file at fault, and something harmless stands in for the picture.
std::string font(const std::string& page) {
    return "info face=\"t\" size=8\n"
           "common lineHeight=8 base=6 scaleW=4 scaleH=4 pages=1\n"
           "page id=0 file=\"" +
           page +
           "\"\n"
           "chars count=1\n"
           "char id=65 x=0 y=0 width=4 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n";
}

std::string atlas(const std::string& page) {
    return page + "\nsize: 4,4\nfilter: Linear,Linear\nr\n  bounds: 0, 0, 4, 4\n";
}

// The picture name goes into the XML unescaped, so it must not contain characters such as & or <.
std::string plist(const std::string& picture) {
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
           "<key>maxParticles</key><real>4</real><key>duration</key><real>1</real>"
           "<key>textureFileName</key><string>" +
           picture + "</string></dict></plist>";
}

// The pack lives in dir_/pack; dir_/outside.png is a picture beside it that no name
// in the pack may reach. Param: the pack read from a zip archive of that folder.
class PackNames : public RenderFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        RenderFixture::SetUp();
        outside_ = (dir_ / "outside.png").string();
        const auto red = pixels(4, 4, [](int, int) { return Rgba{255, 0, 0, 255}; });
        // The outside picture is a real, readable PNG; a refusal therefore cannot be mistaken for
        // a missing file.
        ASSERT_TRUE(engine::PngWriter::write(outside_, 4, 4, red, true));
        writePicture("pack/shared.png", 4, 4, red);
        // Names are tried both as relative paths and, in the root files, as the absolute path.
        // From pack/fonts, two steps up land in dir_, beside the pack.
        writeText("pack/fonts/up.fnt", font("../../outside.png"));
        writeText("pack/root.fnt", font(outside_));
        writeText("pack/skel/up.atlas", atlas("../../outside.png"));
        writeText("pack/root.atlas", atlas(outside_));
        writeText("pack/skel/shared.atlas", atlas("../shared.png"));
        writeText("pack/fx/up.plist", plist("../../outside.png"));
        if (!GetParam()) {
            // Replaces the base fixture's asset directory, dir_ itself, under which outside.png
            // would count as inside.
            engine::Paths::instance().setAssetDirs({path("pack")});
            return;
        }
        std::vector<ziptest::Entry> entries;
        for (const auto& f : fs::recursive_directory_iterator(dir_ / "pack")) {
            if (!f.is_regular_file()) continue;
            std::ifstream in(f.path(), std::ios::binary);
            const std::string data((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            // Entry names are taken relative to dir_, so they begin with pack/, the prefix given
            // to setAssetArchive below. The archive is built last so that it holds every file
            // written above.
            entries.push_back(ziptest::entry(fs::relative(f.path(), dir_).string(), data, true));
        }
        ziptest::writeFile(path("pack.zip"), ziptest::archiveBytes(entries));
        ASSERT_TRUE(engine::Paths::instance().setAssetArchive(path("pack.zip"), "pack/"));
    }
    void TearDown() override {
        // Done before the base TearDown deletes dir_, so the asset directories no longer name the
        // pack when its files go.
        engine::Paths::instance().setAssetDirs({});
        RenderFixture::TearDown();
    }
    std::string outside_;
};

TEST_P(PackNames, FontPagesOutsideThePackAreRefused) {
    for (const char* file : {"fonts/up.fnt", "root.fnt"}) {
        engine::Ref<engine::BitmapFont> f = engine::BitmapFont::load(file);
        ASSERT_TRUE(f) << file;
        EXPECT_TRUE(f->layout("A").quads.empty())
            << file << ": a glyph drawn from outside the pack";
        // Searches for the quoted file name followed by the word names, so changing that wording
        // in the log breaks these checks.
        EXPECT_EQ(logLinesMentioning(std::string("\"") + file + "\" names"), 1) << file;
    }
    EXPECT_FALSE(engine::TextureCache::instance().contains(outside_));
}

TEST_P(PackNames, AtlasPagesOutsideThePackAreRefusedAndPagesInsideItLoad) {
    struct Case {
        const char* atlas;
        bool loads;
    };
    for (const Case& c : {Case{"skel/up.atlas", false}, Case{"root.atlas", false},
                          Case{"skel/shared.atlas", true}}) {
        std::shared_ptr<engine::SkeletonAtlas> a = engine::loadSkeletonAtlas(c.atlas);
        ASSERT_TRUE(a) << c.atlas;
        // Stops here unless there is exactly one page, since the lines below index it.
        ASSERT_EQ(a->pages().size(), 1u);
        ASSERT_TRUE(a->pages()[0].texture) << c.atlas;
        // A refused page still has a texture object, but an empty one.
        EXPECT_EQ(a->pages()[0].texture->empty(), !c.loads) << c.atlas;
        EXPECT_EQ(logLinesMentioning(std::string("\"") + c.atlas + "\" names"), c.loads ? 0 : 1)
            << c.atlas;
    }
    // The atlas in skel asks for ../shared.png; the cache key is the resolved name within the
    // pack.
    EXPECT_TRUE(engine::TextureCache::instance().contains("shared.png"));
}

TEST_P(PackNames, AParticlePictureOutsideThePackIsRefusedForTheDot) {
    engine::Ref<engine::ParticleSystem> p = engine::ParticleSystem::create("fx/up.plist");
    ASSERT_TRUE(p);
    ASSERT_TRUE(p->texture());
    // The name shows that the built-in dot took the place of the refused picture.
    EXPECT_EQ(p->texture()->name(), "particle-dot");
    EXPECT_EQ(logLinesMentioning("\"fx/up.plist\" names \"../../outside.png\""), 1);
}

// Bool supplies false and true, which become the test name endings Folder and Archive.
INSTANTIATE_TEST_SUITE_P(FolderAndArchive, PackNames, ::testing::Bool(),
                         [](const auto& which) { return which.param ? "Archive" : "Folder"; });

}  // namespace
}  // namespace rendertest
