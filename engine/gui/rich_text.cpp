/*
 * Splits tagged text into runs of uniform style in one pass from left to right. Open tags are kept
 * as two depth counters and two stacks; each piece of text takes the style in force when it is
 * reached. Stripping tags reuses the same parser, so both agree on what counts as a tag.
 */
#include "engine/gui/rich_text.h"

#include <charconv>

namespace eng::gui {

// Accepts exactly # and 6 or 8 hex digits. Alpha stays 1 when left out: #FF8000 gives 1, about
// 0.502, 0 and 1.
std::optional<Color> parseHexColor(std::string_view h) {
    if (h.empty() || h[0] != '#' || (h.size() != 7 && h.size() != 9)) return std::nullopt;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 0; i * 2 + 1 < h.size(); ++i) {
        unsigned v = 0;
        auto [end, ec] = std::from_chars(h.data() + 1 + i * 2, h.data() + 3 + i * 2, v, 16);
        // The end check rejects a pair that is only half hex, such as 1G, where from_chars
        // succeeds after one digit.
        if (ec != std::errc() || end != h.data() + 3 + i * 2) return std::nullopt;
        c[i] = v / 255.0f;
    }
    return Color{c[0], c[1], c[2], c[3]};
}

std::vector<TextRun> parseRichText(std::string_view text, int baseSize) {
    std::vector<int> sizes;
    std::vector<Color> colors;
    int boldDepth = 0, italicDepth = 0;
    std::vector<TextRun> runs;
    auto style = [&] {
        TextRun r;
        r.bold = boldDepth > 0;
        r.italic = italicDepth > 0;
        if (!colors.empty()) r.color = colors.back();
        r.size = sizes.empty() ? baseSize : sizes.back();
        return r;
    };
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        TextRun r = style();
        if (!runs.empty()) {
            // Tags that change nothing, such as an empty bold pair between two words, do not split
            // the run.
            TextRun& last = runs.back();
            if (last.bold == r.bold && last.italic == r.italic && last.color == r.color &&
                last.size == r.size) {
                last.text += piece;
                return;
            }
        }
        r.text = piece;
        runs.push_back(std::move(r));
    };
    size_t i = 0;
    while (i < text.size()) {
        const size_t open = text.find('<', i);
        if (open == std::string_view::npos) {
            append(text.substr(i));
            break;
        }
        append(text.substr(i, open - i));
        const size_t close = text.find('>', open);
        // Without a closing bracket no further tag can follow, so the rest is text.
        if (close == std::string_view::npos) {
            append(text.substr(open));
            break;
        }
        const std::string_view tag = text.substr(open + 1, close - open - 1);
        bool known = true;
        if (tag == "b")
            ++boldDepth;
        else if (tag == "/b")
            boldDepth = std::max(0, boldDepth - 1);
        else if (tag == "i")
            ++italicDepth;
        else if (tag == "/i")
            italicDepth = std::max(0, italicDepth - 1);
        else if (tag == "/color") {
            // A stray closing tag is taken out without effect.
            if (!colors.empty()) colors.pop_back();
        } else if (tag == "/size") {
            if (!sizes.empty()) sizes.pop_back();
        } else if (tag.starts_with("color=")) {
            std::string_view v = tag.substr(6);
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            if (auto c = parseHexColor(v))
                colors.push_back(*c);
            else
                known = false;
        } else if (tag.starts_with("size=")) {
            int n = 0;
            const std::string_view v = tag.substr(5);
            auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
            // The whole value must be a number from 1 to 1000; 12px stays text.
            if (ec == std::errc() && end == v.data() + v.size() && n > 0 && n <= 1000)
                sizes.push_back(n);
            else
                known = false;
        } else {
            known = false;
        }
        if (!known) {
            // Not one of ours: the '<' is text; carry on after it.
            append(text.substr(open, 1));
            // Resumes just after the bracket, not after the tag, so a real tag further on is still
            // found. In `a < b <b>c</b>` the first bracket stays text and c still turns bold.
            i = open + 1;
            continue;
        }
        i = close + 1;
    }
    return runs;
}

std::string stripRichText(std::string_view text) {
    std::string out;
    // The base size is arbitrary here, since only the text of each run is used.
    for (auto& r : parseRichText(text, 1)) out += r.text;
    return out;
}

}  // namespace eng::gui
