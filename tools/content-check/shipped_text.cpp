/*
 * Collects every character that content JSON and, if a source folder is given, C++ string literals
 * may draw, then tests a font for them. Files are listed in sorted order; JSON strings are reached
 * by a recursive walk, literals by a small scanner, and both feed one Collector that decodes UTF-8
 * into a map from code point to the place it was first seen. The glyph test takes that finished
 * map and prints a line for each character the font lacks, using the stored place to say where it
 * comes from.
 */
#include "tools/content-check/shipped_text.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "engine/core/json.h"

namespace contentcheck {
namespace {

namespace fs = std::filesystem;

// The layers whose literals can reach the screen (tools, tests and
// benchmarks never draw for a player).
const char* const kCodeFolders[] = {"engine", "framework", "ui",       "game",
                                    "audio",  "effects",   "platform", "tesk"};

// Leaves out the control ranges, so line breaks and tabs inside texts do not ask for a glyph.
bool drawable(char32_t cp) {
    return cp >= 0x20 && !(cp >= 0x7F && cp <= 0x9F);
}

// Decodes UTF-8, passing each code point on; a malformed byte is skipped
// (the engine's readers report malformed files themselves).
template <class Fn>
void forEachCodePoint(std::string_view s, Fn&& fn) {
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the length; 0 marks a stray continuation or invalid byte.
        // The mask 0x7F >> len keeps the payload bits. For E4 B8 AD, len is 3 and the mask 0x0F,
        // so cp goes 4, 0x138, 0x4E2D.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        char32_t cp = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + k]);
            ok = ok && (c >> 6) == 2;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (ok) fn(cp);
        // After a bad continuation byte only the lead byte is skipped, so a valid character
        // starting right behind it is still found.
        i += ok ? len : 1;
    }
}

class Collector {
public:
    std::map<char32_t, TextPlace> chars;

    void add(std::string_view text, const std::string& file, const std::string& place) {
        forEachCodePoint(text, [&](char32_t cp) {
            // try_emplace keeps the first place, so the order in which texts are added decides
            // which one a report names.
            if (drawable(cp)) chars.try_emplace(cp, TextPlace{file, place});
        });
    }

    // Arrays of objects name their elements by "name" (scene objects) or by
    // their key (table rows), so a place reads like the file's own structure.
    void walk(const eng::Json& j, const std::string& file, const std::string& place) {
        if (j.is_string()) {
            add(j.get_ref<const std::string&>(), file, place);
        } else if (j.is_object()) {
            // Only values count as text, not keys. In a top-level array, the row {"ID": 12,
            // "Desc": "x"} gives the place "[ID 12].Desc".
            for (auto& [k, v] : j.items()) walk(v, file, place.empty() ? k : place + "." + k);
        } else if (j.is_array()) {
            for (size_t i = 0; i < j.size(); ++i)
                walk(j[i], file, place + "[" + label(j[i], i) + "]");
        }
    }

private:
    static std::string label(const eng::Json& e, size_t i) {
        if (e.is_object()) {
            if (auto n = e.find("name"); n != e.end() && n->is_string())
                return n->get<std::string>();
            for (const char* key : {"ID", "id"})
                if (auto n = e.find(key); n != e.end() && n->is_number_integer())
                    return std::string(key) + " " + std::to_string(n->get<long long>());
        }
        return std::to_string(i);
    }
};

std::vector<fs::path> filesUnder(const fs::path& root, std::initializer_list<const char*> exts) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return out;
    // The error_code overloads keep a file system error from throwing; the walk then ends with
    // what it has found so far.
    for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string ext = it->path().extension().string();
        if (std::find(exts.begin(), exts.end(), ext) != exts.end()) out.push_back(it->path());
    }
    // Directory order is unspecified; sorting keeps the first place of each character the same
    // from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A quote after a digit is a digit separator (1'000), not a literal.
bool digitBefore(const std::string& src, size_t i) {
    // Hex digits count too, because separators also occur in numbers such as 0xAB'CD.
    return i > 0 && std::isxdigit(static_cast<unsigned char>(src[i - 1]));
}

// The string literals of one C++ file with the line each starts on; comments
// and character literals are passed over. Escapes stay as written: a text
// spelled with \u escapes is one the code keeps off the screen (log lines).
void scanLiterals(const std::string& src, const std::string& file, Collector& out) {
    int line = 1;
    for (size_t i = 0; i < src.size(); ++i) {
        const char c = src[i];
        if (c == '\n') {
            ++line;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '/') {
            while (i < src.size() && src[i] != '\n') ++i;
            // Steps back so the loop's own ++i lands on the newline and the branch above counts
            // it.
            --i;
        } else if (c == '/' && i + 1 < src.size() && src[i + 1] == '*') {
            const size_t end = src.find("*/", i + 2);
            const size_t stop = end == std::string::npos ? src.size() : end + 2;
            line += static_cast<int>(std::count(src.begin() + i, src.begin() + stop, '\n'));
            i = stop - 1;
        } else if (c == 'R' && i + 1 < src.size() && src[i + 1] == '"') {
            const size_t open = src.find('(', i + 2);
            if (open == std::string::npos) break;
            // A raw string ends only at its own delimiter: for R"x(ab)x" the closing text is )x"
            // and the literal added is ab. Its newlines are counted after the add, so the place
            // names the starting line.
            const std::string close = ")" + src.substr(i + 2, open - i - 2) + "\"";
            const size_t end = src.find(close, open);
            const size_t stop = end == std::string::npos ? src.size() : end;
            out.add(std::string_view(src).substr(open + 1, stop - open - 1), file,
                    "line " + std::to_string(line));
            line += static_cast<int>(std::count(src.begin() + i, src.begin() + stop, '\n'));
            i = std::min(src.size(), stop + close.size()) - 1;
        } else if (c == '"' || (c == '\'' && !digitBefore(src, i))) {
            size_t j = i + 1;
            // A backslash skips the character after it, so an escaped quote does not end the
            // literal. A newline does end it, and the step back below leaves that newline to be
            // counted.
            for (; j < src.size() && src[j] != c && src[j] != '\n'; ++j)
                if (src[j] == '\\') ++j;
            if (c == '"')
                out.add(std::string_view(src).substr(i + 1, j - i - 1), file,
                        "line " + std::to_string(line));
            i = std::min(j, src.size() - 1);
            if (src[i] == '\n') --i;
        }
    }
}

}  // namespace

std::map<char32_t, TextPlace> shippedTextChars(const fs::path& content, const fs::path& sources) {
    Collector out;
    // Seeded first, so these characters are in the set even if no file spells them, and keep this
    // place whatever is scanned later.
    for (char32_t cp = 0x20; cp < 0x7F; ++cp)
        out.chars.emplace(cp,
                          TextPlace{"(any text)", "printable ASCII: numbers and formatted texts"});
    for (auto& p : filesUnder(content, {".json"})) {
        const std::string rel = fs::relative(p, content).generic_string();
        // generic_string uses forward slashes on every platform, which this prefix test depends
        // on.
        if (rel.rfind("Replays/", 0) == 0) continue;
        // With exceptions turned off, a file that does not parse comes back as discarded and adds
        // nothing.
        eng::Json j = eng::Json::parse(readAll(p), nullptr, false);
        if (!j.is_discarded()) out.walk(j, rel, "");
    }
    if (!sources.empty())
        for (const char* folder : kCodeFolders)
            for (auto& p : filesUnder(sources / folder, {".cpp", ".h"}))
                scanLiterals(readAll(p), fs::relative(p, sources).generic_string(), out);
    // The explicit move matters: a member of a local is not moved implicitly on return, so the map
    // would be copied.
    return std::move(out.chars);
}

// Returns the number of missing glyphs, or -1 when SDL_ttf or the font cannot be opened; main
// exits with 1 for both.
int reportMissingGlyphs(const std::map<char32_t, TextPlace>& chars, const std::string& font) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        std::printf("%s: cannot start SDL_ttf: %s\n", font.c_str(), TTF_GetError());
        return -1;
    }
    TTF_Font* f = TTF_OpenFontIndex(font.c_str(), 16, 0);
    if (!f) {
        std::printf("%s: cannot open the font: %s\n", font.c_str(), TTF_GetError());
        return -1;
    }
    int missing = 0;
    for (auto& [cp, at] : chars) {
        if (TTF_GlyphIsProvided32(f, cp)) continue;
        std::string utf8;
        auto put = [&](unsigned v) { utf8.push_back(static_cast<char>(v)); };
        if (cp < 0x80) {
            put(cp);
        } else if (cp < 0x800) {
            // Encodes the character again so the report can show it: U+00E9 becomes C3 A9.
            put(0xC0 | (cp >> 6)), put(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            put(0xE0 | (cp >> 12)), put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
        } else {
            put(0xF0 | (cp >> 18)), put(0x80 | ((cp >> 12) & 0x3F));
            put(0x80 | ((cp >> 6) & 0x3F)), put(0x80 | (cp & 0x3F));
        }
        std::printf("%s: %s: U+%04X '%s' has no glyph in %s\n", at.file.c_str(), at.place.c_str(),
                    static_cast<unsigned>(cp), utf8.c_str(), font.c_str());
        ++missing;
    }
    TTF_CloseFont(f);
    return missing;
}

}  // namespace contentcheck
