// content-check: what a check sees (the content root, loaded scenes, prefabs
// and tables) and what it reports. Each check is a small named function in the
// table `allChecks()`, so new content kinds add their own.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/object.h"
#include "engine/core/project_settings.h"
#include "engine/core/resources.h"

namespace contentcheck {

// One problem: the file, the place inside it (object path, field, row,
// member) and what is wrong. `missing` names what does not exist yet, so the
// pending list can allow it.
struct Finding {
    std::string file;
    std::string place;
    std::string message;
    std::string missing;
    std::string line() const;
    bool operator<(const Finding& o) const;
};

class Report {
public:
    void add(std::string file, std::string place, std::string message, std::string missing = {});
    // Every engine log line at warning or above while `run` runs, as findings of `file`.
    void captureLog(const std::string& file, const std::function<void()>& run);
    const std::vector<Finding>& findings() const { return findings_; }
    // The content folder, shown as "<content>" in engine messages that name it.
    void setRoot(std::string root) { root_ = std::move(root); }

private:
    std::string root_;
    std::vector<Finding> findings_;
};

// A loaded object tree (scene roots or a prefab root) with where it came from.
struct LoadedTree {
    std::string file;      // "Scenes/Hall.json"
    std::string resource;  // "Scenes/Hall"
    std::vector<std::unique_ptr<eng::Object>> roots;
};

// Every object of a tree, inactive ones included.
template <class Fn>
void forEachObject(const LoadedTree& tree, Fn&& visit) {
    for (auto& root : tree.roots)
        root->visit(true, [&](const eng::Object& o) {
            visit(o);
            return true;
        });
}

// A table resource as parsed JSON (null when missing or unreadable, reported).
struct Table {
    std::string resource;  // "Configs/BagItemCfg0"
    std::string file;      // "Configs/BagItemCfg0.json"
    eng::Json rows;        // an array, or null
};

class Content {
public:
    explicit Content(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    eng::Resources& resources() { return *resources_; }
    const eng::ProjectSettings& settings() const { return settings_; }
    bool exists(std::string_view resource, const std::vector<std::string>& extensions) const;

    // Read once, on first use.
    std::vector<LoadedTree>& scenes(Report& report);
    std::vector<LoadedTree>& prefabs(Report& report);
    // The names of every object of every scene and prefab.
    const std::set<std::string>& objectNames(Report& report);
    // A JSON document by resource path; null (reported once) when missing or not JSON.
    const eng::Json& json(const std::string& resource, Report& report, bool required = true);
    const Table& table(const std::string& resource, Report& report);
    // The number of chapters (KLConfig.mProjCount, 3 when unreadable).
    int chapters(Report& report);

private:
    std::filesystem::path root_;
    std::unique_ptr<eng::Resources> resources_;
    eng::ProjectSettings settings_;
    std::optional<std::vector<LoadedTree>> scenes_, prefabs_;
    std::optional<std::set<std::string>> names_;
    std::map<std::string, eng::Json> json_;
    std::map<std::string, Table> tables_;
};

struct Check {
    const char* name;
    const char* what;
    std::function<void(Content&, Report&)> run;
};

// The checks, in the order they run (findings are sorted afterwards).
const std::vector<Check>& allChecks();

// Groups of checks, one file each.
void addLoadChecks(std::vector<Check>& out);
void addTableChecks(std::vector<Check>& out);
void addTextChecks(std::vector<Check>& out);
void addTargetChecks(std::vector<Check>& out);
void addPathChecks(std::vector<Check>& out);
void addSceneChecks(std::vector<Check>& out);
void addHintChecks(std::vector<Check>& out);
void addPuzzleChecks(std::vector<Check>& out);
void addMachineChecks(std::vector<Check>& out);
void addDragPuzzleChecks(std::vector<Check>& out);

// Component and action types of every layer linked in.
void registerLayerTypes();

// The five codes every text map carries.
inline const std::vector<std::string>& languageCodes() {
    static const std::vector<std::string> codes{"en", "jp", "ko", "zh-cn", "zh-hk"};
    return codes;
}

}  // namespace contentcheck
