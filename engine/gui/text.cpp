/*
 * Turns a string into a texture and draws it as one quad, or measures it for layouts. Both paths
 * parse the text into styled runs, split those into unbreakable pieces and place the pieces on
 * lines; measuring works at the font's own size, drawing at the size scaled for the screen. Fonts
 * come from one cache shared by all texts, and bold and italic are set on the shared font itself,
 * so the style must be set again before each run is measured or rendered. Drawing rebuilds the
 * texture only when a recorded input differs or there is no texture.
 */
#include "engine/gui/text.h"

#include <SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "engine/core/content_dir.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace eng::gui {
namespace {

// Open fonts by file and pixel size, closed when the program ends.
class FontCache {
public:
    // Fonts are closed before TTF_Quit, since they must not outlive the library that made them.
    ~FontCache() {
        for (auto& [_, f] : fonts_) TTF_CloseFont(f);
        if (ready_) TTF_Quit();
    }
    // The cache owns the returned font, so callers must not close it. A null result means that
    // SDL_ttf or the file could not be opened.
    TTF_Font* open(const std::string& file, int px) {
        if (!ready_) {
            if (TTF_Init() != 0) {
                log::error("SDL_ttf could not start: ", TTF_GetError());
                return nullptr;
            }
            ready_ = true;
        }
        auto key = std::make_pair(file, px);
        if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
        // Failure is remembered by file, not by size, so a missing font is logged once rather than
        // on every draw. Sizes already open are still found above.
        if (failed_.count(file)) return nullptr;
        // Index 0 takes the first face, which matters for .ttc files that hold several.
        TTF_Font* f = TTF_OpenFontIndex(file.c_str(), px, 0);
        if (!f) {
            failed_.insert(file);
            log::error(file, ": cannot open the font: ", TTF_GetError());
            return nullptr;
        }
        fonts_[key] = f;
        return f;
    }

private:
    bool ready_ = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
};

TTF_Font* openFont(const std::string& file, int px) {
    static FontCache cache;
    return cache.open(file, px);
}

// Tries the named font, then the default. Without a world the name is ignored. The result may be a
// path that does not exist, which openFont then reports.
std::string fontFile(const std::string& font) {
    static const std::vector<std::string> kExtensions{".ttf", ".ttc", ".otf"};
    World* w = World::current();
    // Outside a world (a text measured by a tool) the build's own content folder.
    if (!w) return (std::filesystem::path(defaultContentDir()) / kDefaultFont).string() + ".otf";
    if (!font.empty())
        if (auto p = w->resources().resolve(font, kExtensions); !p.empty()) return p.string();
    // Missing, it is reported once by the font cache and the text stays blank.
    auto p = w->resources().resolve(kDefaultFont, kExtensions, true);
    return p.empty() ? (w->resources().root() / kDefaultFont).string() + ".otf" : p.string();
}

// Each Chinese or Japanese character may end a line; other text breaks after
// spaces. Korean is written with spaces between words, so Hangul does too.
bool breaksAlone(std::uint32_t cp) {
    // Hangul letters and syllables lie above 0x2E80 too, so they are excluded by range: 0x4E2D
    // breaks alone, 0xAC00 does not. 0xFE00 to 0xFE0F are variation selectors, which modify a
    // character and are not one themselves.
    const bool hangul = (cp >= 0x3130 && cp <= 0x318F) || (cp >= 0xA960 && cp <= 0xA97F) ||
                        (cp >= 0xAC00 && cp <= 0xD7FF);
    return cp >= 0x2E80 && !hangul && !(cp >= 0xFE00 && cp <= 0xFE0F);
}

// Closing marks that never begin a line in Chinese or Japanese: each stays
// with the character before it, so a line never starts with "。" alone.
bool neverStartsALine(std::uint32_t cp) {
    switch (cp) {
        case 0x3001:
        case 0x3002:
        case 0xFF0C:
        case 0xFF0E:
        case 0xFF01:
        case 0xFF1F:  // 、。，．！？
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x300D:
        case 0x300F:
        case 0x3011:  // ：；）」』】
        case 0x3009:
        case 0x300B:
        case 0x2019:
        case 0x201D:
        case 0x30FC:
        case 0x2026:  // 〉》’”ー…
            return true;
        default:
            return false;
    }
}

// The smallest unit that wrapping moves. `run` indexes the runs given to split and supplies the
// style; a newline piece has no text and only ends its line.
struct Piece {
    int run;
    std::string text;
    bool newline = false;
};

// Cuts the runs into pieces without losing a character. A closing mark that opens a run or follows
// a newline has no piece to join, because a piece has just one style, so it is handled like any
// other character.
std::vector<Piece> split(const std::vector<TextRun>& runs) {
    std::vector<Piece> out;
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        const std::string& s = runs[r].text;
        std::string cur;
        auto flush = [&] {
            if (!cur.empty()) out.push_back({r, cur});
            cur.clear();
        };
        for (size_t i = 0; i < s.size();) {
            const unsigned char c = static_cast<unsigned char>(s[i]);
            // The lead byte gives the UTF-8 length. For the bytes E4 B8 AD it is 3, the mask 0x0F
            // leaves 4, and the two following bytes make 0x4E2D. A sequence cut off at the end
            // keeps its lead byte as `cp`.
            const size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
            std::uint32_t cp = c;
            if (len > 1 && i + len <= s.size()) {
                cp = c & (0xFF >> (len + 1));
                for (size_t k = 1; k < len; ++k)
                    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
            }
            const std::string ch = s.substr(i, len);
            i += len;
            if (ch == "\n") {
                flush();
                out.push_back({r, "", true});
            } else if (ch == " ") {
                // The space stays at the end of its word: "ab cd" gives "ab " and "cd". A second
                // space in a row becomes a piece of its own.
                cur += ch;
                flush();
            } else if (neverStartsALine(cp) &&
                       (!cur.empty() ||
                        (!out.empty() && out.back().run == r && !out.back().newline))) {
                // Joins the piece before it: the two move to the next line together.
                if (cur.empty())
                    out.back().text += ch;
                else
                    cur += ch;
            } else if (breaksAlone(cp)) {
                flush();
                cur = ch;
                flush();
            } else {
                cur += ch;
            }
        }
        // Pieces end with their run, so a style change inside a word is also a possible break.
        flush();
    }
    return out;
}

struct Placed {
    const Piece* piece;
    int x, w;
};
struct Line {
    std::vector<Placed> pieces;
    int width = 0, height = 0, ascent = 0;
};
// The lines point into `pieces`, so that vector must not change once they are filled. Moving a
// Layout keeps the pointers good; a copy's lines would still point into the source.
struct Layout {
    std::vector<Piece> pieces;
    std::vector<Line> lines;
    int width = 0, height = 0;  // of the widest line; of all lines with their spacing
    bool ok = false;
};

// Breaks the runs into lines no wider than `width` (when wrapping).
template <class FontFor>
Layout layOut(const std::vector<TextRun>& runs, FontFor fontFor, int width, bool wrap,
              float lineSpacing) {
    Layout out;
    out.pieces = split(runs);
    std::vector<Line>& lines = out.lines;
    lines.resize(1);
    for (const Piece& p : out.pieces) {
        TTF_Font* f = fontFor(runs[p.run]);
        // `ok` is still false here, and callers then drop the partial layout.
        if (!f) return out;
        Line* line = &lines.back();
        if (p.newline) {
            // An empty line takes the height of the newline's font, so blank lines keep their
            // space.
            if (line->height == 0)
                line->height = TTF_FontLineSkip(f), line->ascent = TTF_FontAscent(f);
            lines.emplace_back();
            continue;
        }
        int pw = 0, ph = 0;
        TTF_SizeUTF8(f, p.text.c_str(), &pw, &ph);
        // With a width of 100, a 30 wide piece after 80 goes to a new line. The first piece on a
        // line is placed however wide it is, so a long word overflows instead of leaving an empty
        // line. A lone space never wraps.
        if (wrap && !line->pieces.empty() && line->width + pw > width && p.text != " ") {
            lines.emplace_back();
            line = &lines.back();
        }
        line->pieces.push_back({&p, line->width, pw});
        line->width += pw;
        line->height = std::max(line->height, TTF_FontLineSkip(f));
        line->ascent = std::max(line->ascent, TTF_FontAscent(f));
    }
    for (auto& l : lines) {
        // Spacing applies to every line but the last: three lines of 30 at 1.5 give 45 + 45 + 30 =
        // 120.
        out.height +=
            static_cast<int>(std::lround(l.height * (&l == &lines.back() ? 1 : lineSpacing)));
        out.width = std::max(out.width, l.width);
    }
    out.ok = true;
    return out;
}

}  // namespace

float Text::preferredWidth() const {
    return measure(0, false).x;
}

float Text::preferredHeight(float width) const {
    return measure(width, wrap).y;
}

// Needs no texture and leaves the cached one alone. A font that cannot be opened gives zero size,
// just as empty text does.
Vec2 Text::measure(float width, bool wrapLines) const {
    if (text.empty()) return {0, 0};
    std::vector<TextRun> runs =
        richText ? parseRichText(text, fontSize)
                 : std::vector<TextRun>{{text, false, false, std::nullopt, fontSize}};
    if (runs.empty()) return {0, 0};
    const std::string file = fontFile(font);
    // Canvas units: fonts at their own size.
    auto fontFor = [&](const TextRun& r) -> TTF_Font* {
        TTF_Font* f = openFont(file, std::max(1, r.size));
        if (f)
            TTF_SetFontStyle(f, (r.bold ? TTF_STYLE_BOLD : 0) | (r.italic ? TTF_STYLE_ITALIC : 0));
        return f;
    };
    const Layout lay =
        layOut(runs, fontFor, static_cast<int>(std::floor(width)), wrapLines, lineSpacing);
    if (!lay.ok) return {0, 0};
    return {static_cast<float>(lay.width), static_cast<float>(lay.height)};
}

void Text::draw(const GraphicPlace& place) {
    const int w = std::max(1, static_cast<int>(std::lround(place.screen.w)));
    const int h = std::max(1, static_cast<int>(std::lround(place.screen.h)));
    // Compared field by field every frame; only a change builds a new texture.
    const bool same = texture_ && built_.width == w && built_.height == h &&
                      built_.scale == place.scale && built_.fontSize == fontSize &&
                      built_.alignment == alignment && built_.wrap == wrap &&
                      built_.richText == richText && built_.lineSpacing == lineSpacing &&
                      built_.text == text && built_.font == font;
    if (!same) {
        // The values follow the declaration order of Built. A new input to the texture has to be
        // added there, here and in the comparison above, or changing it leaves the old picture.
        built_ = {text, font, fontSize, w, h, place.scale, lineSpacing, alignment, wrap, richText};
        rebuild(w, h, place.scale);
    }
    if (!texture_) return;
    const Rect r{place.screen.x, place.screen.y, static_cast<float>(w), static_cast<float>(h)};
    // `color` goes with the quad and is not compared above, so changing it costs no rebuild.
    pushQuad(place, r, texture_.get(), 0, 0, 1, 1, color);
}

void Text::rebuild(int width, int height, float scale) {
    ++builds_;
    // Dropped first, so every early return below leaves nothing to draw and a line count of 0.
    texture_.reset();
    lines_ = 0;
    if (text.empty()) return;
    std::vector<TextRun> runs;
    if (richText) {
        runs = parseRichText(text, fontSize);
    } else {
        runs.push_back({text, false, false, std::nullopt, fontSize});
    }
    if (runs.empty()) return;  // nothing but tags
    const std::string file = fontFile(font);
    auto fontFor = [&](const TextRun& r) -> TTF_Font* {
        // Glyphs are made at their final pixel size: 24 at a scale of 1.5 opens the font at 36.
        const int px = std::max(1, static_cast<int>(std::lround(r.size * scale)));
        TTF_Font* f = openFont(file, px);
        if (f)
            TTF_SetFontStyle(f, (r.bold ? TTF_STYLE_BOLD : 0) | (r.italic ? TTF_STYLE_ITALIC : 0));
        return f;
    };

    const Layout lay = layOut(runs, fontFor, width, wrap, lineSpacing);
    if (!lay.ok) return;
    const std::vector<Line>& lines = lay.lines;
    lines_ = static_cast<int>(lines.size());
    const int total = lay.height;

    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_FillRect(surface, nullptr, 0);
    // The anchors are numbered row by row, three to a row: MiddleRight is 5, so column 2 and row
    // 1.
    const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    // Text taller than the rectangle gives a negative start when centred or at the bottom: 100 -
    // 120 starts at -10 when centred. The blit clips what falls outside.
    int y = row == 0 ? 0 : row == 1 ? (height - total) / 2 : height - total;
    for (auto& l : lines) {
        const int x0 = col == 0 ? 0 : col == 1 ? (width - l.width) / 2 : width - l.width;
        for (auto& pl : l.pieces) {
            const TextRun& run = runs[pl.piece->run];
            TTF_Font* f = fontFor(run);
            const Color c = run.color.value_or(Color::white());
            auto c8 = [](float v) {
                return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255 + 0.5f);
            };
            SDL_Surface* glyphs = TTF_RenderUTF8_Blended(
                f, pl.piece->text.c_str(), SDL_Color{c8(c.r), c8(c.g), c8(c.b), c8(c.a)});
            if (!glyphs) continue;
            // Pieces are copied, not blended, so edges keep their colour
            // over the transparent background.
            SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_NONE);
            // Puts all runs of a line on one baseline: with a line ascent of 30, a run whose
            // ascent is 20 starts 10 pixels lower.
            SDL_Rect dst{x0 + pl.x, y + l.ascent - TTF_FontAscent(f), glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, surface, &dst);
            SDL_FreeSurface(glyphs);
        }
        // Rounded in the same way as in layOut, so the lines fill exactly the height used for the
        // alignment.
        y += static_cast<int>(std::lround(l.height * lineSpacing));
    }
    texture_ = std::make_shared<render::Texture>(surface, "text:" + object().name());
}

}  // namespace eng::gui
