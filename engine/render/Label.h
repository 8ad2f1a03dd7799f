// Label.h — text drawn from a bitmap font (.fnt text format + page pictures).
//
// Anchor centre by default; the content size is the laid-out text's box.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/render/BitmapFont.h"

namespace engine {

class Label : public Node {
public:
    // A font that cannot be read gives a label that draws nothing (logged once).
    static Ref<Label> createWithBMFont(const std::string& fontFile, const std::string& text);
    const char* className() const override { return "Label"; }
    std::string shownFile() const override;
    std::string shownText() const override;
    void setString(const std::string& text);
    const std::string& string() const;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld) override;

    Label();

private:
    void relayout();

    Ref<BitmapFont> font_;
    std::string fontFile_;
    std::string text_;
    TextLayout layout_;
};

}  // namespace engine
