/*
 * Turns a PNG into RGBA in three stages: the chunks are walked and gathered into one `Chunks`
 * record, the joined image data is inflated into rows that each begin with a filter byte, and
 * those rows are unfiltered and widened. The header has to be read first, because the palette
 * alphas, the buffer sizes and the row layout all depend on it. Any stage may refuse by returning
 * false, and decode() assigns its outputs only after the last one. The record lives for a single
 * call, so nothing carries over between pictures.
 */
#include "engine/render/PngDecoder.h"

#include <cstring>
#include <memory>

#ifdef PELLOWIN_HAVE_LIBDEFLATE
#include <libdeflate.h>
#else
#include <zlib.h>
#endif

#include "engine/render/PictureHeader.h"
#include "engine/render/PngRows.h"
#include "engine/render/ZlibInflate.h"

namespace engine {
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
enum ColourType : uint8_t { kGrey = 0, kRgb = 2, kPalette = 3, kGreyAlpha = 4, kRgba = 6 };

struct Header {
    uint32_t width = 0, height = 0;
    uint8_t colourType = 0;
    // Samples are 8-bit, so this is also the bytes per pixel, and the distance the filters look
    // back to the pixel on the left.
    size_t channels = 0;
};

struct Chunks {
    Header header;
    std::vector<uint8_t> imageData;   // every IDAT's bytes, in order
    // RGBA entries: PLTE fills the colours with alpha 255, then tRNS may lower the alphas.
    uint8_t palette[256 * 4] = {};
    // Zero until PLTE is read, which is how a repeated or absent palette is noticed.
    size_t paletteEntries = 0;
    bool transparency = false;        // a tRNS chunk was seen
    bool ended = false;               // IEND reached
};

uint32_t bigEndian(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

uint32_t crcOf(const uint8_t* typeAndData, size_t size) {
#ifdef PELLOWIN_HAVE_LIBDEFLATE
    return libdeflate_crc32(0, typeAndData, size);
#else
    return static_cast<uint32_t>(crc32(0, typeAndData, static_cast<uInt>(size)));
#endif
}

// Bit 0x20 is what makes an ASCII letter lowercase, and a lowercase first letter marks an
// ancillary chunk: 'I' (0x49) is critical, 't' (0x74) is not.
bool isCritical(const uint8_t* type) { return (type[0] & 0x20) == 0; }

size_t channelsOf(uint8_t colourType) {
    switch (colourType) {
    case kGrey: return 1;
    case kRgb: return 3;
    case kPalette: return 1;
    case kGreyAlpha: return 2;
    case kRgba: return 4;
    default: return 0;
    }
}

bool readHeader(const uint8_t* data, uint32_t length, Header& header) {
    // Tested before any field is read, since the reads below reach byte 12.
    if (length != 13) return false;
    header.width = bigEndian(data);
    header.height = bigEndian(data + 4);
    const uint8_t bitDepth = data[8];
    header.colourType = data[9];
    const uint8_t compression = data[10], filterMethod = data[11], interlace = data[12];
    header.channels = channelsOf(header.colourType);
    // The bounds also keep later size arithmetic small: the RGBA pixels stay within 64 MiB, and
    // the inflated rows add at most one byte per row to that. An unknown colour type shows up here
    // as zero channels.
    return PictureHeader::withinBounds(header.width, header.height) && bitDepth == 8 && header.channels != 0 &&
           compression == 0 && filterMethod == 0 && interlace == 0;
}

// Spreads packed RGB triples into 4-byte entries: 6 bytes of data give two entries, at offsets 0
// and 4. The caller has checked that the length is a multiple of 3 and fits the table.
void readPalette(const uint8_t* data, uint32_t length, Chunks& chunks) {
    chunks.paletteEntries = length / 3;
    for (size_t i = 0; i < chunks.paletteEntries; ++i) {
        std::memcpy(chunks.palette + 4 * i, data + 3 * i, 3);
        chunks.palette[4 * i + 3] = 255;
    }
}

// Palette alphas; on grey or RGB the chunk is a colour key, which is left to the
// general loader.
bool readTransparency(const uint8_t* data, uint32_t length, Chunks& chunks) {
    chunks.transparency = true;
    // With no palette read yet the entry count is zero, so a non-empty tRNS ahead of PLTE is
    // refused here too. Fewer alphas than entries is fine: the remaining entries keep 255.
    if (chunks.header.colourType != kPalette || length > chunks.paletteEntries) return false;
    for (uint32_t i = 0; i < length; ++i) chunks.palette[4 * i + 3] = data[i];
    return true;
}

// False to hand the file on: a chunk this path does not take, or one damaged.
bool readChunk(const uint8_t* type, const uint8_t* data, uint32_t length, Chunks& chunks,
               bool first) {
    // Refuses both a first chunk that is not IHDR and a second IHDR later on.
    if (first != (std::memcmp(type, "IHDR", 4) == 0)) return false;
    if (first) return readHeader(data, length, chunks.header);
    if (std::memcmp(type, "IDAT", 4) == 0) {
        // The IDAT chunks are pieces of one zlib stream, cut at arbitrary points, so they are
        // joined before inflating.
        chunks.imageData.insert(chunks.imageData.end(), data, data + length);
    } else if (std::memcmp(type, "PLTE", 4) == 0) {
        // One palette of 1 to 256 whole triples; more than 768 bytes would overrun the table.
        if (length % 3 != 0 || length / 3 > 256 || length == 0 || chunks.paletteEntries) return false;
        readPalette(data, length, chunks);
    } else if (std::memcmp(type, "tRNS", 4) == 0) {
        return readTransparency(data, length, chunks);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
        chunks.ended = true;
    } else if (isCritical(type)) {
        // An unknown critical chunk may change what the pixels mean, so the file is handed on;
        // unknown ancillary ones fall through as accepted.
        return false;
    }
    return true;
}

// The caller must have checked the signature: that makes `size` at least 8, so `size - at` cannot
// wrap. Each step keeps `at` within `size`.
bool walkChunks(const uint8_t* bytes, size_t size, Chunks& chunks) {
    size_t at = sizeof(kSignature);
    bool first = true;
    while (!chunks.ended) {
        // Twelve bytes is an empty chunk: length, type and CRC, 4 each.
        if (size - at < 12) return false;
        const uint32_t length = bigEndian(bytes + at);
        // Compared by subtraction, so a huge declared length cannot overflow. With 100 bytes in
        // all and `at` at 8, the longest data accepted is 80.
        if (length > size - at - 12) return false;
        const uint8_t* type = bytes + at + 4;
        const uint8_t* data = type + 4;
        // Checked before readChunk() so that damaged critical data is not stored. The CRC covers
        // type and data but not the length field, hence the 4 extra bytes.
        if (isCritical(type) && crcOf(type, length + 4) != bigEndian(data + length)) return false;
        if (!readChunk(type, data, length, chunks, first)) return false;
        first = false;
        at += 12 + static_cast<size_t>(length);
    }
    // Reaching IEND is not enough: there must be image data, and a palette picture needs its
    // palette.
    return !chunks.imageData.empty() &&
           (chunks.header.colourType != kPalette || chunks.paletteEntries != 0);
}

// Unfilters every row of `raw` (filter byte + row bytes each) and widens it into
// `rgba`: straight into the result where the row helpers can, else in place first.
bool unfilterImage(const Chunks& chunks, uint8_t* raw, uint8_t* rgba) {
    const Header& h = chunks.header;
    const size_t rowBytes = static_cast<size_t>(h.width) * h.channels;
    const size_t outRow = static_cast<size_t>(h.width) * 4;
    if (png::canUnfilterIntoRgba(h.channels)) {
        // The direct route reads the row above even for the first row, so a row of zeros stands in
        // for it, in the 4-byte layout of the output.
        const std::vector<uint8_t> zeroRow(outRow);
        const uint8_t* prior = zeroRow.data();
        for (size_t y = 0; y < h.height; ++y) {
            const uint8_t* line = raw + y * (rowBytes + 1);
            uint8_t* out = rgba + y * outRow;
            if (!png::unfilterIntoRgba(line[0], line + 1, out, prior, h.width, h.channels))
                return false;
            // Filters refer to restored bytes, so the next row looks at this finished output row.
            prior = out;
        }
        return true;
    }
    const uint8_t* prior = nullptr;
    for (size_t y = 0; y < h.height; ++y) {
        uint8_t* line = raw + y * (rowBytes + 1);
        uint8_t* out = rgba + y * outRow;
        // RGBA needs no widening and goes straight to the output. Other layouts are restored over
        // their own source bytes, which keeps the row above in the source layout that the next
        // row's filter needs.
        uint8_t* target = h.colourType == kRgba ? out : line + 1;
        if (!png::unfilterRow(line[0], line + 1, target, prior, rowBytes, h.channels)) return false;
        prior = target;
        switch (h.colourType) {
        case kRgb: png::rgbToRgba(target, out, h.width); break;
        case kGrey: png::greyToRgba(target, out, h.width); break;
        case kGreyAlpha: png::greyAlphaToRgba(target, out, h.width); break;
        case kPalette:
            if (!png::paletteToRgba(target, out, h.width, chunks.palette, chunks.paletteEntries))
                return false;
            break;
        default: break;
        }
    }
    return true;
}

}  // namespace

bool PngDecoder::isPng(const uint8_t* bytes, size_t size) {
    return size >= sizeof(kSignature) && std::memcmp(bytes, kSignature, sizeof(kSignature)) == 0;
}

bool PngDecoder::decode(const uint8_t* bytes, size_t size, int& width, int& height,
                        std::vector<uint8_t>& rgba) {
    if (!bytes || !isPng(bytes, size)) return false;
    Chunks chunks;
    if (!walkChunks(bytes, size, chunks)) return false;
    const Header& h = chunks.header;
    // One filter byte leads each row: 2 x 3 pixels of RGB take 3 * (2 * 3 + 1) = 21 bytes.
    const size_t rawSize = h.height * (static_cast<size_t>(h.width) * h.channels + 1);
    // Every byte is written by the inflate before it is read: no zero fill.
    std::unique_ptr<uint8_t[]> raw(new uint8_t[rawSize]);
    if (!inflateZlibExact(chunks.imageData.data(), chunks.imageData.size(), raw.get(), rawSize))
        return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(h.width) * h.height * 4);
    if (!unfilterImage(chunks, raw.get(), pixels.data())) return false;
    width = static_cast<int>(h.width);
    height = static_cast<int>(h.height);
    rgba = std::move(pixels);
    return true;
}

}  // namespace engine
