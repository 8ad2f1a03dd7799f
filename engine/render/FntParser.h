// FntParser.h — reads the BMFont text format (.fnt) into plain data.
//
// Records: `common` (lineHeight, base, scaleW, scaleH, pages), `page` (id, file),
// `char` (id, x, y, width, height, xoffset, yoffset, xadvance, page) and `kerning`
// (first, second, amount); other tags and keys are skipped. Values are integers or
// double-quoted strings; lines may end in CRLF. Parsing never touches files, so the
// fuzzer drives it directly.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace engine {

struct FntGlyph {
    uint32_t id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    int page = 0;
};

struct FntData {
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0, scaleH = 0;
    std::vector<std::string> pageFiles;            // index = page id
    std::map<uint32_t, FntGlyph> glyphs;
    std::map<std::pair<uint32_t, uint32_t>, int> kernings;
};

class FntParser {
public:
    // Fills `out`; false with `error` set when the text holds no usable font (no
    // `common` record or no glyph). Bad single values read as 0.
    static bool parse(const std::string& text, FntData& out, std::string& error);
};

}  // namespace engine
