// Atlas text in both key syntaxes, page folders and bad lines.
#include <gtest/gtest.h>

#include "SkeletonTestSupport.h"

using namespace engine;
using skeleton_test::atlasFromText;
using skeleton_test::readFixture;

// Parses atlas text and checks the pages, regions and texture coordinates that come out, or the
// exact message when the text is bad. The two fixture files must give the same result although
// their key syntax differs. The other tests use short inline texts, one of them with a page loader
// that records the paths it is asked for.
TEST(SkeletonAtlas, BothSyntaxesGiveTheSameRegions) {
    for (const char* file : {"hero3.atlas", "hero4.atlas"}) {
        SCOPED_TRACE(file);
        std::string error;
        auto atlas = atlasFromText(readFixture(file), &error);
        ASSERT_TRUE(atlas) << error;
        ASSERT_EQ(atlas->pages().size(), 1u);
        EXPECT_EQ(atlas->pages()[0].name, "hero.png");
        EXPECT_EQ(atlas->pages()[0].width, 1024);
        EXPECT_EQ(atlas->pages()[0].height, 128);
        const SkeletonAtlasRegion* sword = atlas->findRegion("sword");
        ASSERT_TRUE(sword);
        EXPECT_TRUE(sword->rotated);
        EXPECT_EQ(sword->x, 372);
        EXPECT_EQ(sword->y, 100);
        EXPECT_EQ(sword->width, 26);
        EXPECT_EQ(sword->height, 108);
        EXPECT_EQ(sword->originalWidth, 30);
        EXPECT_EQ(sword->originalHeight, 112);
        EXPECT_EQ(sword->offsetX, 2);
        EXPECT_EQ(sword->offsetY, 1);
        // The coordinates are pixels over the 1024 × 128 page: u = 372 / 1024 and v = 100 / 128.
        // The region is rotated, so its sides swap on the page: u2 = (372 + 108) / 1024 and v2 =
        // (100 + 26) / 128.
        EXPECT_FLOAT_EQ(sword->u, 0.36328125f);
        EXPECT_FLOAT_EQ(sword->v, 0.78125f);
        EXPECT_FLOAT_EQ(sword->u2, 0.46875f);
        EXPECT_FLOAT_EQ(sword->v2, 0.984375f);
        const SkeletonAtlasRegion* shield = atlas->findRegion("shield");
        ASSERT_TRUE(shield);
        EXPECT_FALSE(shield->rotated);
        EXPECT_EQ(shield->originalWidth, 64);   // orig defaults to the packed size
        EXPECT_FLOAT_EQ(shield->u2, 64.0f / 1024);
        EXPECT_FLOAT_EQ(shield->v2, 32.0f / 128);
    }
    EXPECT_TRUE(atlasFromText(readFixture("hero4.atlas"))->pages()[0].premultipliedAlpha);
}

TEST(SkeletonAtlas, PagesResolveAgainstTheAtlasFolderAndTakeMissingSizesFromThePicture) {
    std::vector<std::string> asked;
    std::string error;
    auto atlas = SkeletonAtlas::parse(
        "\nfirst.png\nr\n  xy: 0, 0\n  size: 8, 8\n\nsecond.png\nsize: 16,16\nq\n  xy: 8, 8\n  size: 8, 8\n",
        "chars/hero.atlas", "chars",
        [&](const std::string& page) {
            // Records the path and hands back no texture, so a page size can come only from the
            // text.
            asked.push_back(page);
            return Ref<Texture>();
        },
        nullptr, error);
    ASSERT_TRUE(atlas) << error;
    EXPECT_EQ(asked, (std::vector<std::string>{"chars/first.png", "chars/second.png"}));
    ASSERT_EQ(atlas->regions().size(), 2u);
    EXPECT_EQ(atlas->regions()[1].page, 1);
    // The second page states its size, 16 × 16, so x 8 gives 8 / 16.
    EXPECT_FLOAT_EQ(atlas->findRegion("q")->u, 0.5f);
    // No size and no picture: the region is kept but has no texture coordinates.
    EXPECT_FLOAT_EQ(atlas->findRegion("r")->u2, 0);
}

TEST(SkeletonAtlas, BadTextIsAClearError) {
    // Messages name the atlas and, where one line is to blame, its number counted from 1. The last
    // number has too many digits for a 32-bit int and must be reported, not wrapped.
    struct { const char* text; const char* error; } cases[] = {
        {"", "test.atlas: no page in the atlas"},
        {"size: 4,4\n", "test.atlas: 'size' before any page name (line 1)"},
        {"p.png\nsize: 4\n", "test.atlas: 'size' needs 2 values (line 2)"},
        {"p.png\nr\n  xy: a, 0\n", "test.atlas: 'a' is not a whole number (line 3)"},
        {"p.png\nr\n  rotate: 45\n", "test.atlas: unsupported rotation '45' (line 3)"},
        {"p.png\nr\n  bounds: 99999999999, 0, 1, 1\n", "test.atlas: '99999999999' is not a whole number (line 3)"},
    };
    for (const auto& c : cases) {
        // A fresh string for each case keeps an earlier message from passing as this one's.
        std::string error;
        EXPECT_FALSE(atlasFromText(c.text, &error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
}
