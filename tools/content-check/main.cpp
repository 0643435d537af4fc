// content-check: validates the content under a content root and lists every
// finding as "file: place: what is wrong", sorted; exits 1 when there is any.
//
//   content-check [--content DIR] [--pending FILE] [--list]
//   content-check [--content DIR] --solve
//   content-check [--content DIR] [--sources DIR] --text-chars
//   content-check [--content DIR] [--sources DIR] --font-glyphs FONT
//
// --solve proves from the data that each chapter can be finished from a fresh
// save, or names the first walkthrough step a player cannot reach (solve.h).
// --text-chars lists every character a shipped text can draw (one code point
// a line, hex), the set the font is cut to; --font-glyphs names the file,
// place and code point of each of them the font lacks. --sources is the
// checkout whose code literals count as texts too.
//
// --pending names things the content refers to that are still being built
// (one name per line, lines starting with # are comments): findings about exactly those names
// (or a whole finding line, for a known fault kept on purpose) are listed as
// pending and do not fail. A listed name that is no longer
// missing is a finding itself, so the list only ever shrinks.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>
#include "engine/core/content_dir.h"

#include "engine/core/log.h"
#include "tools/content-check/content_check.h"
#include "tools/content-check/shipped_text.h"
#include "tools/content-check/solve.h"

namespace {

struct Pending {
    std::string file;
    std::map<std::string, int> lines;  // name -> line number
};

bool readPending(const std::string& path, Pending& out) {
    std::ifstream in(path);
    if (!in) return false;
    out.file = path;
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        // Only whole lines are comments: atlas entries ("Atlas#key") hold a '#'.
        const size_t a = line.find_first_not_of(" \t\r");
        if (a == std::string::npos || line[a] == '#') continue;
        const size_t b = line.find_last_not_of(" \t\r");
        out.lines.emplace(line.substr(a, b - a + 1), n);
    }
    return true;
}

int usage(const char* why) {
    std::fprintf(
        stderr,
        "content-check: %s\nusage: content-check [--content DIR] [--pending FILE] [--list]\n"
        "       content-check [--content DIR] --solve\n"
        "       content-check [--content DIR] [--sources DIR] --text-chars | --font-glyphs FONT\n",
        why);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string root = eng::defaultContentDir(), pendingFile, sources, font;
    bool listOnly = false, textChars = false, solve = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if ((a == "--content" || a == "--pending") && i + 1 < argc)
            (a == "--content" ? root : pendingFile) = argv[++i];
        else if ((a == "--sources" || a == "--font-glyphs") && i + 1 < argc)
            (a == "--sources" ? sources : font) = argv[++i];
        else if (a == "--text-chars")
            textChars = true;
        else if (a == "--solve")
            solve = true;
        else if (a == "--list")
            listOnly = true;
        else
            return usage(("unknown argument '" + a + "'").c_str());
    }
    if (listOnly) {
        for (auto& c : contentcheck::allChecks()) std::printf("%-14s %s\n", c.name, c.what);
        return 0;
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(root, ec))
        return usage(("no content folder '" + root + "'").c_str());
    if (textChars || !font.empty()) {
        const auto chars = contentcheck::shippedTextChars(root, sources);
        if (textChars) {
            for (auto& [cp, _] : chars) std::printf("%04X\n", static_cast<unsigned>(cp));
            return 0;
        }
        const int missing = contentcheck::reportMissingGlyphs(chars, font);
        if (missing == 0)
            std::printf("content-check: every one of %zu characters has a glyph\n", chars.size());
        return missing == 0 ? 0 : 1;
    }
    Pending pending;
    if (!pendingFile.empty() && !readPending(pendingFile, pending))
        return usage(("cannot read the pending list '" + pendingFile + "'").c_str());

    contentcheck::Report report;
    // Checks capture what the engine says while they read; anything said
    // outside them is a finding too, never lost on the console.
    eng::log::setSink([&report](eng::LogLevel level, std::string_view line) {
        if (level >= eng::LogLevel::Warning) report.add("(engine)", "", std::string(line));
    });
    contentcheck::registerLayerTypes();
    contentcheck::Content content(root);
    report.setRoot(content.resources().root().string());
    if (solve) {
        std::vector<std::string> notes;
        contentcheck::solveChapters(content, report, notes);
        for (auto& n : notes) std::printf("%s\n", n.c_str());
    } else {
        for (auto& check : contentcheck::allChecks()) check.run(content, report);
    }

    std::vector<contentcheck::Finding> findings = report.findings(), allowed;
    std::sort(findings.begin(), findings.end());
    findings.erase(std::unique(findings.begin(), findings.end(),
                               [](auto& x, auto& y) { return !(x < y) && !(y < x); }),
                   findings.end());
    std::map<std::string, bool> used;
    std::vector<contentcheck::Finding> failing;
    for (auto& f : findings) {
        const std::string key =
            !f.missing.empty() && pending.lines.count(f.missing) ? f.missing : f.line();
        if (pending.lines.count(key)) {
            used[key] = true;
            allowed.push_back(f);
        } else {
            failing.push_back(f);
        }
    }
    for (auto& [name, line] : pending.lines)
        if (!used.count(name))
            failing.push_back({pending.file,
                               "line " + std::to_string(line),
                               "'" + name + "' is no longer missing: take it off the list",
                               {}});
    std::sort(failing.begin(), failing.end());

    for (auto& f : allowed) std::printf("pending: %s\n", f.line().c_str());
    for (auto& f : failing) std::printf("%s\n", f.line().c_str());
    if (failing.empty())
        std::printf("content-check: ok (%zu pending)\n", allowed.size());
    else
        std::printf("content-check: %zu finding(s)\n", failing.size());
    return failing.empty() ? 0 : 1;
}
