// Resources by path under the content root, without extension
// ("Configs/LevelCfg0", "Prefabs/sprite_drag", "Audio/BG1"), cached.
//
// A resource type T provides
//     static std::vector<std::string> extensions();        // tried in order
//     static std::shared_ptr<T> loadResource(const ResourceFile& file);
// and reports its own errors (naming file.path) when it returns null.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace eng {

class Resources;

struct ResourceFile {
    std::string name;            // the resource path asked for
    std::filesystem::path path;  // the file on disk
    Resources& resources;
    std::string readText() const;  // empty with an error logged when unreadable
};

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }

    // The file for a resource path, or empty (with a logged error) when the
    // path is refused or nothing matches. Refused: absolute paths, "..",
    // backslashes and links that lead outside the content root.
    std::filesystem::path resolve(std::string_view name, const std::vector<std::string>& extensions,
                                  bool quiet = false) const;
    static bool isSafeName(std::string_view name);

    // Cached; a missing resource is reported once and stays null.
    template <class T>
    std::shared_ptr<T> load(std::string_view name) {
        Key key{typeid(T), std::string(name)};
        auto it = cache_.find(key);
        if (it != cache_.end()) return std::static_pointer_cast<T>(it->second);
        if (!loading_.insert(key).second) {
            reportCycle(name);
            return nullptr;
        }
        std::shared_ptr<T> loaded;
        std::filesystem::path file = resolve(name, T::extensions());
        if (!file.empty()) loaded = T::loadResource(ResourceFile{std::string(name), file, *this});
        loading_.erase(key);
        cache_[key] = loaded;
        return loaded;
    }
    bool exists(std::string_view name, const std::vector<std::string>& extensions) const {
        return !resolve(name, extensions, true).empty();
    }
    // Every resource path below a folder with one of the extensions, sorted.
    std::vector<std::string> list(std::string_view folder,
                                  const std::vector<std::string>& extensions) const;

    void unloadAll() { cache_.clear(); }

private:
    using Key = std::pair<std::type_index, std::string>;
    void reportCycle(std::string_view name) const;
    std::filesystem::path root_;
    std::filesystem::path canonicalRoot_;
    std::map<Key, std::shared_ptr<void>> cache_;
    std::set<Key> loading_;  // a resource that needs itself is refused
};

// Plain text ("Configs/..." tables are JSON arrays as text).
struct TextAsset {
    std::string name;
    std::string text;
    static std::vector<std::string> extensions() { return {".json", ".txt", ".bytes"}; }
    static std::shared_ptr<TextAsset> loadResource(const ResourceFile& file);
};

// A parsed JSON document: engine/core/json_asset.h.

}  // namespace eng
