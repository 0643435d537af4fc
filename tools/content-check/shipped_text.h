// content-check: every character the game can draw, and whether the shipped
// font has a glyph for each. The font is cut to exactly these characters at
// content build (scripts/shipped-font), so a text added later without a new
// cut is caught by the glyph check rather than drawn as empty boxes.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace contentcheck {

// Where a character was first met: the file (relative to its root) and the
// place inside it (a member path in a JSON file, a line in a source file).
struct TextPlace {
    std::string file;
    std::string place;
};

// The characters of every string in every JSON file under the content root
// (tables, Terms.json, scenes, prefabs, UI templates; replays are not shipped
// texts), of every string literal in the game's own code under `sources`
// (the layers' folders; empty: none), and all of printable ASCII, which
// numbers and formatted texts are made of. Control characters are left out.
std::map<char32_t, TextPlace> shippedTextChars(const std::filesystem::path& content,
                                               const std::filesystem::path& sources);

// Prints "file: place: U+XXXX ..." for each character the font lacks and
// returns how many there were (-1: the font cannot be opened).
int reportMissingGlyphs(const std::map<char32_t, TextPlace>& chars, const std::string& font);

}  // namespace contentcheck
