// Rich-text tags: <b>, <i>, <color=#RRGGBB> (or #RRGGBBAA), <size=N>, each
// closed by its </...> tag. Tags are never drawn: a recognised tag, opened or
// closed, is taken out; anything else that looks like a tag stays text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace eng::gui {

struct TextRun {
    std::string text;
    bool bold = false;
    bool italic = false;
    std::optional<Color> color;  // none: the text's own colour
    int size = 0;                // pixels
    bool operator==(const TextRun&) const = default;
};

// Runs of uniform style; neighbouring runs of the same style are merged.
std::vector<TextRun> parseRichText(std::string_view text, int baseSize);
// The same text with every recognised tag taken out.
std::string stripRichText(std::string_view text);

std::optional<Color> parseHexColor(std::string_view hex);

}  // namespace eng::gui
