// Label.cpp — a laid-out string drawn glyph by glyph.
//
// The layout is redone only when the text changes; drawing walks the stored quads,
// so consecutive glyphs of one page join into one batch.
#include "engine/render/Label.h"

namespace engine {

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Ref<Label> Label::createWithBMFont(const std::string& fontFile, const std::string& text) {
    Ref<Label> label = makeRef<Label>();
    label->fontFile_ = fontFile;
    label->font_ = BitmapFont::load(fontFile);
    label->text_ = text;
    label->relayout();
    return label;
}

std::string Label::shownFile() const { return fontFile_; }
std::string Label::shownText() const { return text_; }
const std::string& Label::string() const { return text_; }

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::relayout() {
    layout_ = font_ ? font_->layout(text_) : TextLayout{};
    setContentSize(layout_.size);
}

void Label::draw(Renderer& renderer, const AffineTransform& nodeToWorld) {
    const Color4B tint = tintOf(color(), opacity());
    for (const GlyphQuad& q : layout_.quads)
        emitQuad(renderer, q.page, BlendMode::Normal, nodeToWorld, q.rect, q.uv, tint);
}

}  // namespace engine
