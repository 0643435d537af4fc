/*
 * Turns resource names into files under one root folder and builds the text and JSON assets from
 * them. A name is first checked as text, then tried with each extension, and the file found is
 * checked again by its real location, which also covers links. Resources::load drives this:
 * resolve picks the file, the type's loadResource builds the asset, and the result is cached by
 * type and name, null included.
 */
#include "engine/core/resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/json.h"
#include "engine/core/json_asset.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/scene_io.h"

namespace eng {

namespace fs = std::filesystem;

// An empty file and an unreadable one both give an empty string; only the log tells them apart.
std::string ResourceFile::readText() const {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        log::error(path.generic_string(), ": cannot be read");
        return {};
    }
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// resolve compares real paths, so the root needs its canonical form too. weakly_canonical also
// accepts a root that does not exist yet.
Resources::Resources(fs::path root) : root_(std::move(root)) {
    std::error_code ec;
    canonicalRoot_ = fs::weakly_canonical(root_, ec);
    if (ec) canonicalRoot_ = root_;
}

bool Resources::isSafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos || name.find(':') != std::string_view::npos)
        return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is seen: for "a/" the second pass starts at 2, the
    // size, finds an empty part and refuses the name. "a/b" ends with start at 4, past its size of
    // 3.
    while (start <= name.size()) {
        const size_t end = std::min(name.find('/', start), name.size());
        const std::string_view part = name.substr(start, end - start);
        if (part == ".." || part == "." || part.empty()) return false;
        start = end + 1;
    }
    return true;
}

void Resources::reportCycle(std::string_view name) const {
    log::error("Resources: '", name, "' needs itself while loading; refused");
}

// The first regular file wins, in the order of extensions. quiet silences only the not-found
// message; refusals are logged either way.
fs::path Resources::resolve(std::string_view name, const std::vector<std::string>& extensions,
                            bool quiet) const {
    if (!isSafeName(name)) {
        log::error("Resources: refused path '", name,
                   "': resource paths are relative, without '..', inside ", root_.generic_string());
        return {};
    }
    auto inside = [&](const fs::path& p) {
        std::error_code ec;
        const fs::path real = fs::canonical(p, ec);
        if (ec) return false;
        // Compares whole path components, not characters: with a root of /data/content,
        // /data/content2/x differs at the second component and is refused, though the strings
        // share a prefix.
        auto [r, _] =
            std::mismatch(canonicalRoot_.begin(), canonicalRoot_.end(), real.begin(), real.end());
        return r == canonicalRoot_.end();
    };
    const fs::path base = root_ / fs::path(std::string(name));
    std::vector<fs::path> candidates;
    // The extension is appended, not replaced, so "a.b" with ".json" tries "a.b.json".
    for (auto& ext : extensions) candidates.push_back(fs::path(base.string() + ext));
    candidates.push_back(base);  // the name already carries its extension
    for (auto& c : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(c, ec)) continue;
        // A match outside the root ends the search; later candidates are not tried.
        if (!inside(c)) {
            log::error("Resources: refused '", name, "': it leads outside ",
                       root_.generic_string());
            return {};
        }
        return c;
    }
    if (!quiet) {
        std::string tried;
        for (auto& e : extensions) tried += (tried.empty() ? "" : ", ") + e;
        log::error("Resources: no resource '", name, "' under ", root_.generic_string(), " (tried ",
                   tried, ")");
    }
    return {};
}

// Gives names in the form load takes: relative to the root, extension dropped. An empty folder
// means the whole root. Two files that differ only in a listed extension give the same name twice.
std::vector<std::string> Resources::list(std::string_view folder,
                                         const std::vector<std::string>& extensions) const {
    std::vector<std::string> out;
    if (!folder.empty() && !isSafeName(folder)) return out;
    const fs::path dir = root_ / fs::path(std::string(folder));
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    for (auto it = fs::recursive_directory_iterator(dir, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) == extensions.end()) continue;
        fs::path rel = it->path().lexically_relative(root_);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    // Directory iteration has no specified order, so sorting is what makes the result repeatable.
    std::sort(out.begin(), out.end());
    return out;
}

// Opens the file itself instead of using readText, so that an empty file still gives an asset
// while an unreadable one gives null.
std::shared_ptr<TextAsset> TextAsset::loadResource(const ResourceFile& file) {
    std::ifstream in(file.path, std::ios::binary);
    if (!in) {
        log::error(file.path.generic_string(), ": cannot be read");
        return nullptr;
    }
    auto t = std::make_shared<TextAsset>();
    t->name = file.name;
    std::ostringstream s;
    s << in.rdbuf();
    t->text = s.str();
    return t;
}

std::shared_ptr<JsonAsset> JsonAsset::loadResource(const ResourceFile& file) {
    const std::string display =
        file.path.lexically_relative(file.resources.root()).generic_string();
    const std::string text = file.readText();
    auto a = std::make_shared<JsonAsset>();
    if (!parseJson(text, display, a->json)) return nullptr;
    a->name = file.name;
    a->file = display;
    return a;
}

}  // namespace eng
