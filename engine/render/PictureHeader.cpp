// PictureHeader.cpp — the four headers, read with every offset checked.
#include "engine/render/PictureHeader.h"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

uint32_t big16(const uint8_t* p) { return (uint32_t(p[0]) << 8) | p[1]; }
uint32_t big32(const uint8_t* p) { return (big16(p) << 16) | big16(p + 2); }
uint32_t little16(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8); }
uint32_t little32(const uint8_t* p) { return little16(p) | (little16(p + 2) << 16); }

bool startsWith(const uint8_t* bytes, size_t size, const char* magic, size_t length) {
    return size >= length && std::memcmp(bytes, magic, length) == 0;
}

// Every chunk, from the signature on, lies whole within the bytes, up to IEND.
bool pngChunksComplete(const uint8_t* bytes, size_t size) {
    size_t at = 8;
    while (size - at >= 12) {
        const uint32_t length = big32(bytes + at);
        if (length > 0x7FFFFFFFu || length > size - at - 12) return false;
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<size_t>(length);
    }
    return false;
}

bool readPng(const uint8_t* bytes, size_t size, PictureHeader::Size& out) {
    // Signature, then the first chunk, which must be IHDR: length, type, width, height.
    if (size < 24 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return false;
    if (!pngChunksComplete(bytes, size)) return false;
    out = {big32(bytes + 16), big32(bytes + 20), "PNG"};
    return true;
}

bool isFrameHeader(uint8_t marker) {
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the marker segments up to the first frame header (the one the decoder uses).
bool readJpeg(const uint8_t* bytes, size_t size, PictureHeader::Size& out) {
    size_t at = 2;
    while (at + 4 <= size) {
        if (bytes[at] != 0xFF) return false;
        const uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {   // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {   // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return false;   // end, or data before a frame
        const size_t length = big16(bytes + at + 2);
        if (length < 2) return false;
        if (isFrameHeader(marker)) {
            if (length < 7 || at + 9 > size) return false;
            out = {big16(bytes + at + 7), big16(bytes + at + 5), "JPG"};
            return true;
        }
        at += 2 + length;
    }
    return false;
}

size_t colourTableBytes(uint8_t flags) { return (flags & 0x80) ? 3u << ((flags & 7) + 1) : 0; }

// Data sub-blocks (a length byte, then that many bytes) up to the empty one; false
// when the bytes end first.
bool skipSubBlocks(const uint8_t* bytes, size_t size, size_t& at) {
    while (at < size && bytes[at] != 0) at += 1 + static_cast<size_t>(bytes[at]);
    if (at >= size) return false;
    ++at;
    return true;
}

// The logical screen and every image in the file, the largest of each side taken:
// the general loader skips what it does not understand and may take any image as
// its first, so the file must be well formed to its trailer and all sizes count.
bool readGif(const uint8_t* bytes, size_t size, PictureHeader::Size& out) {
    if (size < 13) return false;
    uint32_t width = little16(bytes + 6), height = little16(bytes + 8);
    size_t at = 13 + colourTableBytes(bytes[10]);
    bool image = false;
    while (at < size) {
        const uint8_t block = bytes[at];
        if (block == 0x3B) {   // trailer
            out = {width, height, "GIF"};
            return image;
        }
        if (block == 0x21) {   // extension: introducer, label, sub-blocks
            at += 2;
        } else if (block == 0x2C) {   // image: descriptor, colour table, code size, data
            if (size - at < 11) return false;
            width = std::max(width, little16(bytes + at + 5));
            height = std::max(height, little16(bytes + at + 7));
            at += 11 + colourTableBytes(bytes[at + 9]);
            image = true;
        } else {
            return false;
        }
        if (!skipSubBlocks(bytes, size, at)) return false;
    }
    return false;
}

bool readBmp(const uint8_t* bytes, size_t size, PictureHeader::Size& out) {
    if (size < 26) return false;
    const uint32_t infoSize = little32(bytes + 14);
    if (infoSize == 12) {   // the old core header: 16-bit sides
        out = {little16(bytes + 18), little16(bytes + 20), "BMP"};
        return true;
    }
    const auto width = static_cast<int32_t>(little32(bytes + 18));
    const auto height = static_cast<int32_t>(little32(bytes + 22));   // negative: top-down
    auto magnitude = [](int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); };
    out = {magnitude(width), magnitude(height), "BMP"};
    return true;
}

}  // namespace

bool PictureHeader::read(const uint8_t* bytes, size_t size, Size& out) {
    if (!bytes) return false;
    if (startsWith(bytes, size, "\x89PNG\r\n\x1a\n", 8)) return readPng(bytes, size, out);
    if (startsWith(bytes, size, "\xFF\xD8\xFF", 3)) return readJpeg(bytes, size, out);
    if (startsWith(bytes, size, "GIF87a", 6) || startsWith(bytes, size, "GIF89a", 6))
        return readGif(bytes, size, out);
    if (startsWith(bytes, size, "BM", 2)) return readBmp(bytes, size, out);
    return false;
}

bool PictureHeader::withinBounds(uint32_t width, uint32_t height) {
    return width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide &&
           uint64_t(width) * height * 4 <= kMaxDecodedBytes;
}

}  // namespace engine
