// Label_test.cpp — .fnt reading, layout size, kerning, a missing page.
#include "RenderFixture.h"
#include "engine/render/FntParser.h"
#include "engine/render/Label.h"
#include "engine/render/RecordingRenderer.h"

namespace rendertest {
namespace {

// Feeds a small font description to the parser directly and, written to disk, to labels. The
// layout test also writes the page picture, then checks content size and the triangles a recording
// renderer receives; the last test leaves the page or the whole font out. The numbers in this text
// are the source of the expected sizes below, so changing an advance, the line height or the
// kerning means changing those too.
const char* kFont =
    "info face=\"Kids Round\" size=48 unicode=1 padding=0,0,0,0 spacing=2,2\r\n"
    "common lineHeight=58 base=46 scaleW=512 scaleH=256 pages=1 packed=0\r\n"
    "page id=0 file=\"kids_0.png\"\r\n"
    "chars count=3\r\n"
    "char id=65 x=10 y=20 width=34 height=36 xoffset=-1 yoffset=10 xadvance=32 page=0 chnl=15 letter=\"A\"\r\n"
    "char id=86 x=50 y=20 width=33 height=36 xoffset=0 yoffset=10 xadvance=31 page=0 chnl=15\r\n"
    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=12 page=0 chnl=15\r\n"
    "kernings count=1\r\n"
    "kerning first=65 second=86 amount=-3\r\n";

class LabelTest : public RenderFixture {};

TEST_F(LabelTest, ParserReadsRecordsAndSkipsUnknownKeys) {
    engine::FntData font;
    std::string error;
    ASSERT_TRUE(engine::FntParser::parse(kFont, font, error)) << error;
    EXPECT_EQ(font.lineHeight, 58);
    EXPECT_EQ(font.base, 46);
    ASSERT_EQ(font.pageFiles.size(), 1u);
    EXPECT_EQ(font.pageFiles[0], "kids_0.png");
    EXPECT_EQ(font.glyphs.at(86).x, 50);
    EXPECT_EQ(font.glyphs.at(65).xoffset, -1);
    EXPECT_EQ((font.kernings.at({65, 86})), -3);
    // A lone char record with no common or page line has to fail and leave a message.
    EXPECT_FALSE(engine::FntParser::parse("char id=65 width=3", font, error));
    EXPECT_FALSE(error.empty());
}

TEST_F(LabelTest, ContentSizeIsTheLaidOutTextAndBlanksDrawNothing) {
    writePicture("fonts/kids_0.png", 512, 256, std::vector<uint8_t>(512 * 256 * 4, 255));
    writeText("fonts/kids.fnt", kFont);
    struct Case { const char* text; float width, height; int glyphQuads; };
    // AV is 32 - 3 + 31 = 60 wide. A space between the letters breaks the kerning pair, giving 75.
    // Two lines take the wider one, 60, and 2 * 58 in height. Empty text has no width but keeps
    // one line of height.
    const Case cases[] = {
        {"AV", 32 - 3 + 31, 58, 2},
        {"A V", 32 + 12 + 31, 58, 2},
        {"AV\nA", 60, 116, 3},
        {"", 0, 58, 0},
    };
    for (const auto& c : cases) {
        auto label = engine::Label::createWithBMFont("fonts/kids.fnt", c.text);
        EXPECT_EQ(label->contentSize(), engine::Size(c.width, c.height)) << c.text;
        EXPECT_EQ(label->anchorPoint(), engine::Vec2(0.5f, 0.5f));
        engine::RecordingRenderer rec;
        rec.beginFrame();
        label->visit(rec, engine::AffineTransform::identity());
        rec.endFrame();
        // Each visible glyph is two triangles; the space has a zero-sized rectangle and adds none.
        // With a single page, the glyphs fit in one batch, and empty text may produce none.
        EXPECT_EQ(rec.triangleCount(), 2 * c.glyphQuads) << c.text;
        EXPECT_LE(rec.batches().size(), 1u) << c.text;
    }
}

TEST_F(LabelTest, MissingPageIsLoggedAndTheLabelStillExists) {
    writeText("fonts/kids.fnt", kFont);
    auto label = engine::Label::createWithBMFont("fonts/kids.fnt", "AV");
    ASSERT_TRUE(label);
    EXPECT_EQ(logLinesMentioning("kids_0.png"), 2);   // the picture itself, then the font
    EXPECT_EQ(label->string(), "AV");
    auto none = engine::Label::createWithBMFont("fonts/absent.fnt", "AV");
    ASSERT_TRUE(none);
    // A font that could not be read gives no line height, so the size is zero both ways, unlike
    // empty text in a loaded font.
    EXPECT_EQ(none->contentSize(), engine::Size(0, 0));
    EXPECT_EQ(logLinesMentioning("absent.fnt"), 1);
}

}  // namespace
}  // namespace rendertest
