// PictureBounds_test.cpp — a picture is sized from its header before any decoder
// allocates for it: what declares too much, or is of no sized format, is refused
// with one log line naming it, on the fast path and on the general loader alike.
//
// The files are made here, a few dozen bytes each: a header that declares a size,
// and (for PNG) enough of a body that a decoder would start on it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Trace.h"
#include "engine/render/PictureHeader.h"
#include "engine/render/Texture.h"

namespace {

using engine::PictureHeader;
using Bytes = std::vector<uint8_t>;

uint32_t crc32Of(const uint8_t* data, size_t size) {
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void putBig32(Bytes& out, uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<uint8_t>(v >> shift));
}
void putLittle16(Bytes& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void putLittle32(Bytes& out, uint32_t v) {
    putLittle16(out, v & 0xFFFF);
    putLittle16(out, v >> 16);
}

void putChunk(Bytes& out, const char* type, const Bytes& data) {
    putBig32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, crc32Of(out.data() + start, out.size() - start));
}

// A PNG with a well-formed IHDR (16-bit RGBA, which the fast path leaves to the
// general loader) and a token IDAT.
Bytes png(uint32_t width, uint32_t height) {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putBig32(header, width);
    putBig32(header, height);
    header.insert(header.end(), {16, 6, 0, 0, 0});
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", {0x78, 0x9c, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
    putChunk(out, "IEND", {});
    return out;
}

// An 8-bit RGB header, then a text chunk that claims more bytes than the file holds.
Bytes pngCutInsideAChunk() {
    Bytes out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    putBig32(header, 4);
    putBig32(header, 4);
    header.insert(header.end(), {8, 2, 0, 0, 0});
    putChunk(out, "IHDR", header);
    putBig32(out, 1000);
    for (char c : std::string("tEXtComment")) out.push_back(static_cast<uint8_t>(c));
    out.resize(out.size() + 13, 'x');
    return out;
}

Bytes jpeg(uint32_t width, uint32_t height) {
    return {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x04, 'J',  'F',    // SOI, a short APP0
            0xFF, 0xC0, 0x00, 0x0B, 0x08,                     // SOF0, 8-bit samples
            uint8_t(height >> 8), uint8_t(height), uint8_t(width >> 8), uint8_t(width),
            0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};
}

Bytes gif(uint32_t screenW, uint32_t screenH, uint32_t imageW, uint32_t imageH) {
    Bytes out = {'G', 'I', 'F', '8', '9', 'a'};
    putLittle16(out, screenW);
    putLittle16(out, screenH);
    out.insert(out.end(), {0x80, 0, 0, 0, 0, 0, 255, 255, 255});   // two-colour table
    out.insert(out.end(), {0x21, 0xF9, 0x04, 0x01, 0x00, 0x00, 0x00, 0x00});   // graphic control
    out.push_back(0x2C);
    putLittle16(out, 0);
    putLittle16(out, 0);
    putLittle16(out, imageW);
    putLittle16(out, imageH);
    out.insert(out.end(), {0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B});
    return out;
}

// A small first image, then one declaring 40000 x 2: the general loader may take
// either, so both count.
Bytes twoImageGif() {
    Bytes out = gif(2, 2, 1, 1);
    out.pop_back();   // the trailer
    out.push_back(0x2C);
    for (uint32_t v : {0u, 0u, 40000u, 2u}) putLittle16(out, v);
    out.insert(out.end(), {0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B});
    return out;
}

Bytes bmp(int32_t width, int32_t height) {
    Bytes out = {'B', 'M'};
    putLittle32(out, 0);    // file size (unchecked)
    putLittle32(out, 0);
    putLittle32(out, 54);   // pixel data offset
    putLittle32(out, 40);   // info header size
    putLittle32(out, static_cast<uint32_t>(width));
    putLittle32(out, static_cast<uint32_t>(height));
    putLittle16(out, 1);
    putLittle16(out, 24);
    for (int i = 0; i < 6; ++i) putLittle32(out, 0);
    return out;
}

// A whole 24-bit picture of one colour (rows padded to four bytes, bottom-up).
Bytes bmpPicture(int32_t width, int32_t height) {
    Bytes out = bmp(width, height);
    const size_t row = (static_cast<size_t>(width) * 3 + 3) / 4 * 4;
    for (int32_t y = 0; y < height; ++y) {
        for (int32_t x = 0; x < width; ++x) out.insert(out.end(), {30, 200, 10});   // B, G, R
        out.resize(out.size() + row - static_cast<size_t>(width) * 3);
    }
    return out;
}

std::vector<std::string> logLinesMentioning(const std::string& word) {
    std::vector<std::string> lines;
    for (const auto& e : engine::Trace::instance().captured())
        if (e["ev"] == "log" && e["text"].get<std::string>().find(word) != std::string::npos)
            lines.push_back(e["text"].get<std::string>());
    return lines;
}

class PictureBoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::setLogToStderr(false);
        engine::Trace::instance().setCapture(true);
        engine::Trace::instance().clearCaptured();
    }
    void TearDown() override {
        engine::Trace::instance().setCapture(false);
        engine::Trace::instance().clearCaptured();
    }
};

TEST_F(PictureBoundsTest, HeadersGiveTheDeclaredSize) {
    struct Case {
        const char* what;
        Bytes bytes;
        uint32_t width, height;
    } cases[] = {
        {"PNG", png(60000, 3), 60000, 3},
        {"JPEG", jpeg(640, 48000), 640, 48000},
        {"GIF screen larger", gif(9000, 20, 1, 1), 9000, 20},
        {"GIF image larger", gif(1, 1, 300, 65535), 300, 65535},
        {"GIF, a later image larger", twoImageGif(), 40000, 2},
        {"BMP bottom-up", bmp(70000, 2), 70000, 2},
        {"BMP top-down", bmp(5, -60000), 5, 60000},
    };
    for (const Case& c : cases) {
        PictureHeader::Size size;
        ASSERT_TRUE(PictureHeader::read(c.bytes.data(), c.bytes.size(), size)) << c.what;
        EXPECT_EQ(size.width, c.width) << c.what;
        EXPECT_EQ(size.height, c.height) << c.what;
    }
}

TEST_F(PictureBoundsTest, CutShortOrUnsizedBytesAreNotSized) {
    const Bytes whole = png(4, 4);
    const Bytes svg = {'<', 's', 'v', 'g', ' ', 'w', 'i', 'd', 't', 'h', '=', '"', '9', '9', '"'};
    const Bytes jpegWithoutFrame = {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02, 0xFF, 0xD9};
    Bytes gifWithoutTrailer = gif(1, 1, 1, 1);
    gifWithoutTrailer.pop_back();
    Bytes gifWithJunk = gif(1, 1, 1, 1);
    gifWithJunk.insert(gifWithJunk.end() - 1, {0x07, 0x2C});
    PictureHeader::Size size;
    for (size_t cut = 0; cut < 24; ++cut)
        EXPECT_FALSE(PictureHeader::read(whole.data(), cut, size)) << cut << " bytes";
    EXPECT_FALSE(PictureHeader::read(svg.data(), svg.size(), size));
    EXPECT_FALSE(PictureHeader::read(jpegWithoutFrame.data(), jpegWithoutFrame.size(), size));
    EXPECT_FALSE(PictureHeader::read(gifWithoutTrailer.data(), gifWithoutTrailer.size(), size));
    EXPECT_FALSE(PictureHeader::read(gifWithJunk.data(), gifWithJunk.size(), size));
}

// Before the bound, the general loader allocated what these declare (gigabytes: the
// process was killed, or the allocation failed after seconds of work); now the one
// log line says it was refused unread.
TEST_F(PictureBoundsTest, APictureDeclaringTooMuchIsRefusedBeforeDecoding) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* why;
    } cases[] = {
        {"huge.png", png(60000, 60000), "declares 60000 x 60000 pixels"},
        {"one-too-wide.png", png(PictureHeader::kMaxSide + 1, 1), "declares 8193 x 1 pixels"},
        {"too-many-pixels.png", png(PictureHeader::kMaxSide, PictureHeader::kMaxSide), "declares 8192 x 8192"},
        {"huge.jpg", jpeg(60000, 60000), "declares 60000 x 60000"},
        {"huge.gif", gif(1, 1, 65535, 65535), "declares 65535 x 65535"},
        {"huge.bmp", bmp(60000, 60000), "declares 60000 x 60000"},
        {"unsized.svg", {'<', 's', 'v', 'g', ' ', 'w', 'i', 'd', 't', 'h', '=', '"', '6', '0', '0', '0', '0', '"', '>'},
         "not a PNG, JPEG, GIF or BMP file"},
    };
    for (const Case& c : cases) {
        engine::Trace::instance().clearCaptured();
        engine::Ref<engine::Texture> texture = engine::Texture::fromEncoded(c.bytes, c.name);
        EXPECT_TRUE(texture->empty()) << c.name;
        const std::vector<std::string> lines = logLinesMentioning(c.name);
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_NE(lines[0].find(c.why), std::string::npos) << lines[0];
    }
}

// The general loader, given this, read past the end over and over and never returned.
TEST_F(PictureBoundsTest, APngCutShortInsideAChunkIsRefusedUnread) {
    engine::Ref<engine::Texture> texture = engine::Texture::fromEncoded(pngCutInsideAChunk(), "cut.png");
    EXPECT_TRUE(texture->empty());
    const std::vector<std::string> lines = logLinesMentioning("cut.png");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("cut short"), std::string::npos) << lines[0];
}

TEST_F(PictureBoundsTest, PicturesWithinTheBoundStillDecodeOnTheGeneralLoader) {
    struct Case {
        const char* name;
        Bytes bytes;
        int width, height;
    } cases[] = {{"small.bmp", bmpPicture(3, 2), 3, 2}, {"small.gif", gif(1, 1, 1, 1), 1, 1}};
    for (const Case& c : cases) {
        engine::Ref<engine::Texture> texture = engine::Texture::fromEncoded(c.bytes, c.name);
        EXPECT_EQ(texture->width(), c.width) << c.name;
        EXPECT_EQ(texture->height(), c.height) << c.name;
    }
    const engine::Ref<engine::Texture> bmpTexture = engine::Texture::fromEncoded(bmpPicture(3, 2), "x");
    ASSERT_FALSE(bmpTexture->empty());
    EXPECT_EQ(bmpTexture->pixels()[0], 10);
    EXPECT_EQ(bmpTexture->pixels()[1], 200);
    EXPECT_EQ(bmpTexture->pixels()[2], 30);
}

}  // namespace
