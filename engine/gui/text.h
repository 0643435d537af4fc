// A text on a canvas, through SDL2_ttf with a font that has the Chinese,
// Japanese and Korean glyphs of the shipped texts. The laid-out text is drawn once into a texture
// and kept until the text, its style or its rectangle changes.
#pragma once

#include <memory>
#include <string>

#include "engine/gui/graphic.h"
#include "engine/gui/rich_text.h"

namespace eng::gui {

// The font used when a text names none or names one that is missing: the
// project's own, under the content root, cut to the characters the shipped
// texts use (scripts/shipped-font). Nothing is read from the system's fonts,
// as a phone build has none to read.
inline constexpr const char* kDefaultFont = "Fonts/Default";

enum class TextAnchor : int {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class Text : public Graphic, public TextHolder {
public:
    std::string text;
    std::string font;  // a font resource under the content root; empty: the default
    int fontSize = 24;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;  // break lines at the rectangle's width
    bool richText = true;
    float lineSpacing = 1;

    void draw(const GraphicPlace& place) override;
    const std::string& heldText() const override { return text; }
    void setHeldText(std::string t) override { text = std::move(t); }

    // The size layouts ask for, in canvas units: the widest line without
    // wrapping, and the height of all lines when wrapped at `width` (unless
    // `wrap` is off).
    float preferredWidth() const;
    float preferredHeight(float width) const;

    // How many times the texture was built (tests: it is cached).
    int builds() const { return builds_; }
    // Lines of the last layout.
    int lineCount() const { return lines_; }
    const render::Texture* texture() const { return texture_.get(); }

private:
    Vec2 measure(float width, bool wrapLines) const;
    void rebuild(int width, int height, float scale);
    // What the texture was built from; drawing compares, it does not rebuild.
    struct Built {
        std::string text, font;
        int fontSize = 0, width = 0, height = 0;
        float scale = 0, lineSpacing = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false, richText = false;
    };
    std::shared_ptr<render::Texture> texture_;
    Built built_;
    int builds_ = 0;
    int lines_ = 0;
};

}  // namespace eng::gui
