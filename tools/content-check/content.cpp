/*
 * Loads content on demand, keeps it for later callers, and turns what goes wrong on the way into
 * findings. The first request for scenes, prefabs, object names, a document or a table does the
 * reading, and its problems go to the Report passed with that request; later requests get the
 * stored result. Engine readers speak through the log, so Report::captureLog takes over the log
 * sink around their calls. Object names build on scenes and prefabs, and tables and the chapter
 * count build on documents.
 */
#include <algorithm>
#include <tuple>

#include "engine/core/json.h"
#include "engine/core/json_read.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/scene_io.h"
#include "game/flow/kl_config.h"
#include "tools/content-check/content_check.h"

namespace contentcheck {

namespace fs = std::filesystem;

std::string Finding::line() const {
    std::string out = file;
    if (!place.empty()) out += ": " + place;
    return out + ": " + message;
}

// Findings that print the same line count as equal even when split differently: place "a" with
// message "b", against no place with message "a: b". The sort and unique in main rely on this to
// drop repeats.
bool Finding::operator<(const Finding& o) const {
    // By the printed line, so engine messages (which carry their place in the
    // message) sort among the others.
    return std::tie(file, place, message) == std::tie(o.file, o.place, o.message)
               ? false
               : line() < o.line();
}

void Report::add(std::string file, std::string place, std::string message, std::string missing) {
    findings_.push_back(
        {std::move(file), std::move(place), std::move(message), std::move(missing)});
}

void Report::captureLog(const std::string& file, const std::function<void()>& run) {
    std::vector<std::string> lines;
    // Lines are buffered and the previous sink is put back before they become findings. Captures
    // can therefore nest: an inner one takes over the sink and hands it back to the outer one.
    eng::LogSink previous = eng::log::setSink([&lines](eng::LogLevel level, std::string_view line) {
        if (level >= eng::LogLevel::Warning) lines.emplace_back(line);
    });
    run();
    eng::log::setSink(previous);
    for (auto& l : lines) {
        if (!root_.empty())
            for (size_t at; (at = l.find(root_)) != std::string::npos;)
                l.replace(at, root_.size(), "<content>");
        // The engine's messages start with the file they are about (a machine or
        // prefab the scene names, say); keep that file when it looks like one.
        const size_t colon = l.find(": ");
        // "Prefabs/Door.json: no sprite" is filed under "Prefabs/Door.json" with message "no
        // sprite"; "cannot read: x" has a space before its colon, so the whole line stays under
        // the caller's file.
        const std::string head = colon == std::string::npos ? "" : l.substr(0, colon);
        const bool isFile = !head.empty() && head.find(' ') == std::string::npos &&
                            head.find('.') != std::string::npos && head.front() != '/';
        if (isFile)
            add(head, "", l.substr(colon + 2));
        else
            add(file, "", l);
    }
}

// root_ is declared before resources_ and so is set first; the second initializer must read the
// member, because the parameter has been moved from.
Content::Content(fs::path root)
    : root_(std::move(root)), resources_(std::make_unique<eng::Resources>(root_)) {}

bool Content::exists(std::string_view resource, const std::vector<std::string>& extensions) const {
    return eng::Resources::isSafeName(resource) && resources_->exists(resource, extensions);
}

namespace {

void listTree(const eng::Object& o, std::set<std::string>& names) {
    names.insert(o.name());
    for (size_t i = 0; i < o.childCount(); ++i) listTree(*o.child(i), names);
}

}  // namespace

std::vector<LoadedTree>& Content::scenes(Report& report) {
    if (scenes_) return *scenes_;
    scenes_.emplace();
    // Must come before the scene files, since readSceneFile is given these settings; until this
    // has run, settings() returns a default-constructed object.
    report.captureLog("ProjectSettings.json", [&] {
        settings_ = eng::ProjectSettings::load(root_ / "ProjectSettings.json");
    });
    // The build list and every scene file, each once.
    std::set<std::string> paths;
    for (size_t i = 0; i < settings_.scenes.size(); ++i) {
        const auto& s = settings_.scenes[i];
        if (!exists(s.path, {".json"})) {
            report.add("ProjectSettings.json", "scenes[" + std::to_string(i) + "]",
                       "scene '" + s.name + "': no scene file '" + s.path + ".json'", s.name);
            continue;
        }
        paths.insert(s.path);
    }
    for (auto& p : resources_->list("Scenes", {".json"})) paths.insert(p);
    for (auto& path : paths) {
        LoadedTree tree{path + ".json", path, {}};
        report.captureLog(tree.file, [&] {
            eng::SceneFile file;
            if (eng::readSceneFile(*resources_, path, file, &settings_))
                tree.roots = std::move(file.roots);
        });
        // Pushed even when reading failed, then with no roots, so a broken scene still has its
        // entry.
        scenes_->push_back(std::move(tree));
    }
    return *scenes_;
}

std::vector<LoadedTree>& Content::prefabs(Report& report) {
    if (prefabs_) return *prefabs_;
    prefabs_.emplace();
    for (auto& path : resources_->list("Prefabs", {".json"})) {
        LoadedTree tree{path + ".json", path, {}};
        report.captureLog(tree.file, [&] {
            // A fresh cache, so a prefab a scene loaded already is read (and reported) again here.
            eng::Resources own(root_);
            auto prefab = own.load<eng::Prefab>(path);
            // This takes the tree out of the prefab, which is possible because the cache holding
            // it ends with the lambda; a shared cache would keep a prefab without its root.
            if (prefab && prefab->root) tree.roots.push_back(std::move(prefab->root));
        });
        prefabs_->push_back(std::move(tree));
    }
    return *prefabs_;
}

const std::set<std::string>& Content::objectNames(Report& report) {
    if (names_) return *names_;
    names_.emplace();
    for (auto* trees : {&scenes(report), &prefabs(report)})
        for (auto& t : *trees)
            for (auto& r : t.roots) listTree(*r, *names_);
    return *names_;
}

const eng::Json& Content::json(const std::string& resource, Report& report, bool required) {
    if (auto it = json_.find(resource); it != json_.end()) return it->second;
    // The null entry goes in before any reading, so a failure is remembered and not reported
    // again. References into a std::map survive later inserts, so callers can hold several
    // documents at once.
    eng::Json& doc = json_[resource];
    const std::string file = resource + ".json";
    if (!exists(resource, {".json"})) {
        if (required) report.add(file, "", "missing", resource);
        return doc;
    }
    report.captureLog(file, [&] {
        eng::ResourceFile rf{resource, resources_->resolve(resource, {".json"}), *resources_};
        const std::string text = rf.readText();
        if (!eng::parseJson(text, file, doc)) doc = nullptr;
    });
    return doc;
}

const Table& Content::table(const std::string& resource, Report& report) {
    if (auto it = tables_.find(resource); it != tables_.end()) return it->second;
    Table& t = tables_[resource];
    t.resource = resource;
    t.file = resource + ".json";
    // A copy, so nulling a wrong top level below leaves the document that json() returns
    // unchanged.
    t.rows = json(resource, report);
    if (!t.rows.is_null() && !t.rows.is_array()) {
        report.add(t.file, "", "the top level must be an array of rows");
        t.rows = nullptr;
    }
    return t;
}

int Content::chapters(Report& report) {
    const eng::Json& kl = json("KLConfig", report);
    if (kl.is_object() && kl.contains("mProjCount") && kl["mProjCount"].is_number_integer()) {
        // Compared as a double before narrowing to int: 4294967297 could otherwise wrap to 1 and
        // pass. Zero, or a count above the limit, falls through to 3.
        const double n = kl["mProjCount"].get<double>();
        if (n >= 1 && n <= Tesk::KLConfig::kMaxProjCount) return static_cast<int>(n);
    }
    return 3;
}

}  // namespace contentcheck
