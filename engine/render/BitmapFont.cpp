// BitmapFont.cpp — font loading (shared per file) and the pen-walk layout.
#include "engine/render/BitmapFont.h"

#include <algorithm>
#include <map>

#include "engine/platform/AssetFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Loads bitmap fonts once per file name and turns UTF-8 text into positioned glyph quads. load()
// reads and parses the .fnt, then collects one texture per page so that a glyph's page number
// indexes pages_ directly. layout() decodes code points, walks a pen along each line with y down,
// and at the end centres the lines and flips y, since both need the size of the whole text. The
// cache is shared by all callers and takes no lock here.
std::map<std::string, Ref<BitmapFont>>& fontCache() {
    static std::map<std::string, Ref<BitmapFont>> fonts;
    return fonts;
}

// Next code point of UTF-8 text; a malformed byte reads as itself.
uint32_t nextCodePoint(const std::string& s, size_t& i) {
    // The lead byte tells how many continuation bytes follow. For C3 A9, extra is 1 and cp starts
    // at 3; adding the low six bits 0x29 gives 3 * 64 + 41 = 233, which is é.
    const auto lead = static_cast<unsigned char>(s[i++]);
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : 0;
    uint32_t cp = extra == 3 ? lead & 0x07 : extra == 2 ? lead & 0x0F : extra == 1 ? lead & 0x1F : lead;
    for (; extra > 0; --extra) {
        // On a cut or broken sequence `i` stays at the byte that did not fit, so that byte is
        // decoded next as a lead of its own.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return lead;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return cp;
}

// Quads stay per line until the widest line is known, because centring shifts each line as a
// whole.
struct Line {
    std::vector<GlyphQuad> quads;   // y down, relative to the top of the text
    float width = 0;
};

}  // namespace

Ref<BitmapFont> BitmapFont::load(const std::string& fntFile) {
    auto& cache = fontCache();
    auto found = cache.find(fntFile);
    // May return null: a file that failed before is not tried again until clearCache().
    if (found != cache.end()) return found->second;

    Ref<BitmapFont> font;
    std::string text, error;
    // Parsing fills a separate object, so `font` stays null unless the whole parse succeeds.
    Ref<BitmapFont> parsed = makeRef<BitmapFont>();
    const AssetRead read = readAssetText(fntFile, text);
    if (read.status == AssetStatus::Missing) {
        if (Paths::instance().firstMiss(fntFile))
            log("BitmapFont: font \"%s\" not found in the asset directories", fntFile.c_str());
    } else if (!read.ok()) {
        if (read.status != AssetStatus::Refused)
            log("BitmapFont: font \"%s\" cannot be read (%s): %s", fntFile.c_str(),
                read.where.c_str(), read.why.c_str());
    } else if (!FntParser::parse(text, parsed->data_, error)) {
        log("BitmapFont: font \"%s\" is unreadable: %s", fntFile.c_str(), error.c_str());
    } else {
        font = parsed;
        for (const std::string& page : font->data_.pageFiles) {
            // An unresolved name still gets an empty texture, because leaving out a page would
            // shift the index of the pages after it.
            const std::string pageName = assetBeside(fntFile, page);
            Ref<Texture> texture = pageName.empty() ? Texture::fromPixels(0, 0, {}, page)
                                                    : TextureCache::instance().add(pageName);
            if (texture->empty())
                log("BitmapFont: font \"%s\" misses its page picture \"%s\"", fntFile.c_str(),
                    page.c_str());
            font->pages_.push_back(texture);
        }
    }
    cache.emplace(fntFile, font);   // a failure is remembered too: logged once
    return font;
}

// Drops the cache's references only; a font that a label still holds lives on.
void BitmapFont::clearCache() { fontCache().clear(); }

TextLayout BitmapFont::layout(const std::string& utf8) const {
    // Starting with one line makes empty text one lineHeight tall and zero wide.
    std::vector<Line> lines(1);
    float penX = 0, lineTop = 0;
    uint32_t previous = 0;
    bool hasPrevious = false;
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = nextCodePoint(utf8, i);
        if (cp == '\n') {
            lines.back().width = penX;
            lines.emplace_back();
            penX = 0;
            lineTop += static_cast<float>(data_.lineHeight);
            // Kerning does not reach across a line break.
            hasPrevious = false;
            continue;
        }
        auto glyph = data_.glyphs.find(cp);
        // A character the font lacks is shown as '?'; if that is lacking too, it is skipped
        // without moving the pen.
        if (glyph == data_.glyphs.end()) glyph = data_.glyphs.find('?');
        if (glyph == data_.glyphs.end()) continue;
        const FntGlyph& g = glyph->second;
        if (hasPrevious) {
            // Uses the id of the glyph drawn, so a replaced character kerns as '?'.
            auto pair = data_.kernings.find({previous, g.id});
            if (pair != data_.kernings.end()) penX += static_cast<float>(pair->second);
        }
        const bool hasPage = g.page >= 0 && static_cast<size_t>(g.page) < pages_.size() &&
                             !pages_[g.page]->empty();
        if (g.width > 0 && g.height > 0 && hasPage) {
            GlyphQuad q;
            q.rect = Rect(penX + g.xoffset, lineTop + g.yoffset, static_cast<float>(g.width),
                          static_cast<float>(g.height));
            const auto sw = static_cast<float>(data_.scaleW), sh = static_cast<float>(data_.scaleH);
            // Pixels become fractions of the page: x 64 and width 32 on a 256 wide page give u
            // from 0.25 to 0.375. The parser rejects page sizes of zero or less, so the division
            // is sound.
            q.uv = UvRect{g.x / sw, g.y / sh, (g.x + g.width) / sw, (g.y + g.height) / sh};
            q.page = pages_[g.page].get();
            lines.back().quads.push_back(q);
        }
        // Runs for glyphs without a picture too, which is how blanks take up room.
        penX += static_cast<float>(g.xadvance);
        previous = g.id;
        hasPrevious = true;
    }
    lines.back().width = penX;

    TextLayout out;
    for (const Line& line : lines) out.size.width = std::max(out.size.width, line.width);
    out.size.height = static_cast<float>(lines.size()) * static_cast<float>(data_.lineHeight);
    for (const Line& line : lines) {
        const float shift = (out.size.width - line.width) / 2;
        // Copied because the stored line is const. In a text 40 high, a glyph from 5 to 25 below
        // the top ends up with its lower edge at 40 - 25 = 15.
        for (GlyphQuad q : line.quads) {
            // y down from the top of the text → y up from its bottom.
            q.rect = Rect(q.rect.minX() + shift, out.size.height - q.rect.maxY(),
                          q.rect.size.width, q.rect.size.height);
            out.quads.push_back(q);
        }
    }
    return out;
}

}  // namespace engine
