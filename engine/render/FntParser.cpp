// FntParser.cpp — line records of key=value pairs.
#include "engine/render/FntParser.h"

#include <cstdlib>
#include <sstream>
#include <unordered_map>

namespace engine {
namespace {

using Fields = std::unordered_map<std::string, std::string>;

// Splits `tag key=value key="quoted value" ...`; a quote cannot appear inside.
std::string splitRecord(const std::string& line, Fields& fields) {
    // One index moves forward through the line: `char id=65 x=10` gives the tag "char" and the
    // fields id "65" and x "10". A blank line gives an empty tag, which parse() ignores.
    size_t i = 0;
    auto skipSpaces = [&] { while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i; };
    skipSpaces();
    const size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    std::string tag = line.substr(tagStart, i - tagStart);
    while (i < line.size()) {
        skipSpaces();
        const size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t') ++i;
        std::string key = line.substr(keyStart, i - keyStart);
        // A word without '=' is dropped. The scan stopped at a blank or the line's end, so the
        // next round moves on and the loop ends.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string value;
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            // A missing closing quote makes the value run to the end of the line.
            const size_t end = close == std::string::npos ? line.size() : close;
            value = line.substr(i + 1, end - i - 1);
            i = close == std::string::npos ? line.size() : close + 1;
        } else {
            const size_t valueStart = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
            value = line.substr(valueStart, i - valueStart);
        }
        // When a key is repeated in one record, the last value wins.
        if (!key.empty()) fields[key] = value;
    }
    return tag;
}

// A missing key and text that does not start with a number both read as 0, so callers cannot tell
// them from a real 0.
long number(const Fields& fields, const char* key) {
    auto found = fields.find(key);
    if (found == fields.end()) return 0;
    const long value = std::strtol(found->second.c_str(), nullptr, 10);
    // Clamped so that layout sums of many glyphs cannot overflow an int.
    if (value > 1000000) return 1000000;
    if (value < -1000000) return -1000000;
    return value;
}

int intOf(const Fields& f, const char* key) { return static_cast<int>(number(f, key)); }
// Negative codes become 0, since a direct cast to unsigned would turn -1 into a huge code.
uint32_t codeOf(const Fields& f, const char* key) {
    const long v = number(f, key);
    return v < 0 ? 0 : static_cast<uint32_t>(v);
}

void readGlyph(const Fields& f, FntData& out) {
    FntGlyph g;
    g.id = codeOf(f, "id");
    g.x = intOf(f, "x");
    g.y = intOf(f, "y");
    g.width = intOf(f, "width");
    g.height = intOf(f, "height");
    g.xoffset = intOf(f, "xoffset");
    g.yoffset = intOf(f, "yoffset");
    g.xadvance = intOf(f, "xadvance");
    g.page = intOf(f, "page");
    // A later record with the same id replaces the earlier glyph.
    out.glyphs[g.id] = g;
}

void readPage(const Fields& f, FntData& out) {
    const int id = intOf(f, "id");
    auto file = f.find("file");
    // The id sizes the vector, so the bound of 255 keeps a bad record from forcing a large
    // allocation.
    if (id < 0 || id > 255 || file == f.end()) return;
    // Pages may come in any order: id 2 arriving first makes three slots, with 0 and 1 left as
    // empty names until their records arrive.
    if (out.pageFiles.size() <= static_cast<size_t>(id)) out.pageFiles.resize(id + 1);
    out.pageFiles[id] = file->second;
}

}  // namespace

// Resets `out` first, so nothing from an earlier parse remains. On failure it still holds whatever
// records were read, and the caller has to go by the result.
bool FntParser::parse(const std::string& text, FntData& out, std::string& error) {
    out = FntData();
    error.clear();
    bool sawCommon = false;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // getline removes only the '\n'; a '\r' left behind would end up in the last unquoted
        // value or in the tag.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Fields f;
        const std::string tag = splitRecord(line, f);
        if (tag == "common") {
            sawCommon = true;
            out.lineHeight = intOf(f, "lineHeight");
            out.base = intOf(f, "base");
            out.scaleW = intOf(f, "scaleW");
            out.scaleH = intOf(f, "scaleH");
        } else if (tag == "page") {
            readPage(f, out);
        } else if (tag == "char") {
            readGlyph(f, out);
        } else if (tag == "kerning") {
            // Keyed by the ordered pair, so "AV" and "VA" have separate amounts.
            out.kernings[{codeOf(f, "first"), codeOf(f, "second")}] = intOf(f, "amount");
        }
    }
    // Checked after the loop because records may come in any order. The first failed test names
    // the error, and the page size must be positive because layout() divides by it.
    if (!sawCommon) error = "no common record";
    else if (out.glyphs.empty()) error = "no char records";
    else if (out.scaleW <= 0 || out.scaleH <= 0) error = "common record without a page size";
    return error.empty();
}

}  // namespace engine
