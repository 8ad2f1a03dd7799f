// EmbeddedImage.h — the picture a particle plist carries inline (textureImageData).
//
// Base64 text (whitespace skipped) of a gzip or zlib stream whose inflated bytes
// are an image file, or of the image file itself. Decoding stops at 16 MiB of
// inflated data, so a hostile blob cannot exhaust memory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class EmbeddedImage {
public:
    // Base64 → bytes; false on a character outside the alphabet or bad padding.
    static bool decodeBase64(const std::string& text, std::vector<uint8_t>& out);
    // gzip / zlib → inflated bytes; other bytes are returned as they are (a raw
    // image). False with `error` set when a compressed stream is broken.
    static bool inflateIfCompressed(const std::vector<uint8_t>& in, std::vector<uint8_t>& out,
                                    std::string& error);
    // Both steps: the image file bytes, or false with `error` set.
    static bool decode(const std::string& base64, std::vector<uint8_t>& imageFile,
                       std::string& error);
};

}  // namespace engine
