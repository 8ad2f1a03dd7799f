// BitmapFont.h — a parsed .fnt with its page pictures, and text layout.
//
// Fonts are loaded once per file and shared by every label. Page pictures are found
// relative to the .fnt's folder (through the asset search path); a missing page is
// logged and its glyphs are skipped, the rest still draw.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/FntParser.h"
#include "engine/render/QuadEmitter.h"
#include "engine/render/Texture.h"

namespace engine {

// One glyph's rectangle in the label's space (y up, origin bottom-left of the
// text box) and where it lies on its page.
struct GlyphQuad {
    Rect rect;
    UvRect uv;
    Texture* page = nullptr;
};

struct TextLayout {
    std::vector<GlyphQuad> quads;
    Size size;   // widest line × (lines × lineHeight)
};

class BitmapFont : public RefCounted {
public:
    // The shared font of `fntFile`, or null (logged once) when it cannot be read.
    static Ref<BitmapFont> load(const std::string& fntFile);
    // Forgets every loaded font (tests).
    static void clearCache();

    // Lines split at '\n', each centred in the widest one; glyphs with no
    // picture (blanks) only advance the pen.
    TextLayout layout(const std::string& utf8) const;
    const FntData& data() const { return data_; }

private:
    FntData data_;
    std::vector<Ref<Texture>> pages_;
};

}  // namespace engine
