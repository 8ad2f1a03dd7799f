// EmbeddedImage.cpp — base64 and zlib's inflate (gzip and zlib headers both).
#include "engine/particles/EmbeddedImage.h"

#include <zlib.h>

namespace engine {
namespace {

// Turns base64 text into the bytes of an image file. decode() first converts the text to raw
// bytes, then inflates them if their first two bytes look like a gzip or zlib header, and
// otherwise passes them through unchanged. Nothing is kept between calls, and the image format
// itself is not checked.
constexpr size_t kMaxInflated = 16u << 20;

// Accepts both the standard and the URL-safe alphabet, even mixed in one text.
int base64Digit(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+' || c == '-') return 62;
    if (c == '/' || c == '_') return 63;
    return -1;
}

bool isSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

bool isCompressed(const std::vector<uint8_t>& b) {
    const bool gzip = b.size() >= 2 && b[0] == 0x1F && b[1] == 0x8B;
    // A zlib header read as a 16-bit number is a multiple of 31: 0x78 0x9C is 30876 = 31 * 996.
    const bool zlib = b.size() >= 2 && b[0] == 0x78 && ((b[0] << 8) | b[1]) % 31 == 0;
    return gzip || zlib;
}

}  // namespace

// For "TWE=", the digits 19 and 22 give 12 bits: 77 is output and 4 bits stay. Digit 4 makes 10
// bits: 97 is output and 2 bits stay. On failure, out may hold the bytes decoded so far.
bool EmbeddedImage::decodeBase64(const std::string& text, std::vector<uint8_t>& out) {
    out.clear();
    uint32_t accumulator = 0;
    int bits = 0, padding = 0;
    for (char c : text) {
        if (isSpace(c)) continue;
        if (c == '=') {
            ++padding;
            continue;
        }
        const int digit = base64Digit(c);
        if (digit < 0 || padding > 0) return false;   // data after padding is broken too
        accumulator = (accumulator << 6) | static_cast<uint32_t>(digit);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<uint8_t>((accumulator >> bits) & 0xFF));
        }
    }
    // Six bits left over mean a lone final digit, too little for a byte. Missing padding is
    // accepted.
    return padding <= 2 && bits < 6;
}

// in and out must be different vectors, since out is cleared while zlib still reads from in.
bool EmbeddedImage::inflateIfCompressed(const std::vector<uint8_t>& in,
                                        std::vector<uint8_t>& out, std::string& error) {
    if (!isCompressed(in)) {
        out = in;
        return true;
    }
    z_stream stream{};
    if (inflateInit2(&stream, 15 + 32) != Z_OK) {   // +32: detect gzip or zlib header
        error = "inflate could not start";
        return false;
    }
    stream.next_in = const_cast<Bytef*>(in.data());
    stream.avail_in = static_cast<uInt>(in.size());
    out.clear();
    uint8_t chunk[16384];
    int status = Z_OK;
    while (status == Z_OK) {
        stream.next_out = chunk;
        stream.avail_out = sizeof chunk;
        status = inflate(&stream, Z_NO_FLUSH);
        out.insert(out.end(), chunk, chunk + (sizeof chunk - stream.avail_out));
        // Checked after each chunk, so out passes the limit by at most 16 KiB; the made-up status
        // ends the loop and leads to the error below.
        if (out.size() > kMaxInflated) status = Z_MEM_ERROR;
        if (status == Z_BUF_ERROR && stream.avail_in == 0) break;   // truncated stream
    }
    inflateEnd(&stream);
    // Only Z_STREAM_END proves the stream is complete, with its checksum matched.
    if (status != Z_STREAM_END) {
        error = out.size() > kMaxInflated ? "inflated data too large" : "broken compressed data";
        out.clear();
        return false;
    }
    return true;
}

bool EmbeddedImage::decode(const std::string& base64, std::vector<uint8_t>& imageFile,
                           std::string& error) {
    std::vector<uint8_t> raw;
    if (!decodeBase64(base64, raw)) {
        error = "broken base64";
        return false;
    }
    // Empty or all-whitespace text decodes successfully to nothing, so it is refused here.
    if (raw.empty()) {
        error = "no bytes";
        return false;
    }
    return inflateIfCompressed(raw, imageFile, error);
}

}  // namespace engine
